#include "assets/generator/Content.h"

#include <nlohmann/json.hpp>
#include <set>

#include "assets/generator/Giveaways.h"
#include "assets/generator/Typography.h"

namespace contenido {

std::size_t caracteres(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

namespace {

using nlohmann::json;

[[noreturn]] void falla(const std::string& archivo, const std::string& clave,
                        const std::string& mensaje) {
  throw ErrorDeContenido(archivo + ": " + clave + ": " + mensaje);
}

std::string textoLimitado(const json& j, const std::string& archivo, const std::string& clave,
                          std::size_t maximo) {
  if (!j.is_string()) falla(archivo, clave, "must be a text");
  std::string s = j.get<std::string>();
  if (s.empty() || s.find_first_not_of(' ') == std::string::npos)
    falla(archivo, clave, "must not be empty");
  if (caracteres(s) > maximo)
    falla(archivo, clave,
          "is " + std::to_string(caracteres(s)) + " characters long; at most " +
              std::to_string(maximo) + " fit on screen");
  if (const auto c = primerNoDibujable(s))
    falla(archivo, clave, "holds " + codigo(*c) + ", which the game's font cannot draw");
  if (negativoConGuion(s))
    falla(archivo, clave, "writes a negative number with a hyphen; use the minus sign − (U+2212)");
  return s;
}

}  // namespace

Contenido leerContenido(const std::string& texto, const std::string& archivo) {
  json raiz;
  try {
    raiz = json::parse(texto);
  } catch (const json::parse_error& e) {
    throw ErrorDeContenido(archivo + ": not valid JSON: " + e.what());
  }
  if (!raiz.is_object()) falla(archivo, "(top)", "must be a JSON object");
  for (const auto& [clave, valor] : raiz.items())
    if (clave != "titulo" && clave != "preguntas") falla(archivo, clave, "unknown key");
  Contenido c;
  c.titulo = raiz.contains("titulo") ? textoLimitado(raiz["titulo"], archivo, "titulo", 20)
                                     : std::string("JuegoQuiz");
  if (!raiz.contains("preguntas") || !raiz["preguntas"].is_array())
    falla(archivo, "preguntas", "must be an array of questions");
  const json& lista = raiz["preguntas"];
  if (lista.size() != 125)
    falla(archivo, "preguntas",
          "holds " + std::to_string(lista.size()) + " questions; the quiz has 125");
  std::set<std::string> vistas;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const std::string base = "preguntas[" + std::to_string(i) + "]";
    const json& p = lista[i];
    if (!p.is_object()) falla(archivo, base, "must be an object");
    for (const auto& [clave, valor] : p.items())
      if (clave != "numero" && clave != "texto" && clave != "respuestas" && clave != "correcta" &&
          clave != "solucion")
        falla(archivo, base + "." + clave, "unknown key");
    Pregunta q;
    if (!p.contains("numero") || !p["numero"].is_number_integer() ||
        p["numero"].get<long long>() != static_cast<long long>(i + 1))
      falla(archivo, base + ".numero",
            "must be " + std::to_string(i + 1) + " (questions run 1 to 125 in order)");
    q.numero = static_cast<int>(i + 1);
    if (!p.contains("texto")) falla(archivo, base + ".texto", "is missing");
    q.texto = textoLimitado(p["texto"], archivo, base + ".texto", kMaxPregunta);
    if (!vistas.insert(q.texto).second)
      falla(archivo, base + ".texto", "repeats an earlier question");
    if (!p.contains("respuestas") || !p["respuestas"].is_array() || p["respuestas"].size() != 4)
      falla(archivo, base + ".respuestas", "must hold exactly four answers");
    std::set<std::string> distintas;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string clave = base + ".respuestas[" + std::to_string(k) + "]";
      q.respuestas[k] = textoLimitado(p["respuestas"][k], archivo, clave, kMaxRespuesta);
      if (!distintas.insert(q.respuestas[k]).second)
        falla(archivo, clave, "repeats another answer");
    }
    if (!p.contains("correcta") || !p["correcta"].is_number_integer() ||
        p["correcta"].get<long long>() < 0 || p["correcta"].get<long long>() > 3)
      falla(archivo, base + ".correcta", "must be the index 0 to 3 of the one right answer");
    q.correcta = p["correcta"].get<int>();
    if (!p.contains("solucion")) falla(archivo, base + ".solucion", "is missing");
    q.solucion = textoLimitado(p["solucion"], archivo, base + ".solucion", kMaxSolucion);
    if (const auto motivo = delatora(q))
      falla(archivo, base + ".respuestas[" + std::to_string(q.correcta) + "]", *motivo);
    c.preguntas.push_back(std::move(q));
  }
  return c;
}

}  // namespace contenido
