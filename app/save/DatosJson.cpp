#include "app/save/DatosJson.h"

#include <cstdint>
#include <limits>
#include <set>

#include "game/persistence/MiembrosGuardados.h"
#include "host/Echo.h"

namespace juegoquiz {

nlohmann::ordered_json datosAJson(const DatosAGuardar& datos) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& m : miembrosGuardados()) {
    switch (m.tipo) {
      case TipoMiembro::Contador:
        json[m.nombre] = datos.*m.contador;
        break;
      case TipoMiembro::Codigo:
        if (const auto& c = datos.CorrectaIncorrecta[m.indice]) {
          json[m.nombre] = *c;
        } else {
          json[m.nombre] = nullptr;
        }
        break;
      case TipoMiembro::Bandera:
        json[m.nombre] = datos.Banderas[m.indice];
        break;
    }
  }
  return json;
}

namespace {

// Keys and values come from the user's JSON, so both are quoted escaped and cut.
[[noreturn]] void fallar(const std::string& miembro, const std::string& motivo) {
  throw ErrorJson(host::echo(miembro) + ": " + motivo);
}

// A value as the message shows it: a text escaped and cut; numbers, flags and null as the
// parser read them (short, and nothing of the input's own bytes); arrays and objects by kind.
std::string citar(const nlohmann::json& valor) {
  if (valor.is_string()) return "the text " + host::echo(valor.get_ref<const std::string&>());
  if (valor.is_primitive()) return valor.dump();
  return std::string(valor.is_array() ? "an array" : "an object");
}

std::int32_t entero(const nlohmann::json& v, const std::string& miembro) {
  if (!v.is_number_integer()) fallar(miembro, "expected an integer, found " + citar(v));
  constexpr auto minimo = std::numeric_limits<std::int32_t>::min();
  constexpr auto maximo = std::numeric_limits<std::int32_t>::max();
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(maximo))
      fallar(miembro, citar(v) + " does not fit a 32-bit signed integer");
  } else {
    const auto x = v.get<std::int64_t>();
    if (x < minimo || x > maximo)
      fallar(miembro, citar(v) + " does not fit a 32-bit signed integer");
  }
  return static_cast<std::int32_t>(v.get<std::int64_t>());
}

}  // namespace

DatosAGuardar datosDesdeJson(const nlohmann::json& json) {
  if (!json.is_object())
    throw ErrorJson("the record must be a JSON object, found " + std::string(json.type_name()));
  DatosAGuardar datos;
  std::set<std::string, std::less<>> conocidos;
  for (const auto& m : miembrosGuardados()) {
    conocidos.insert(m.nombre);
    const auto it = json.find(m.nombre);
    if (it == json.end()) fallar(m.nombre, "missing");
    const auto& v = *it;
    switch (m.tipo) {
      case TipoMiembro::Contador:
        datos.*m.contador = entero(v, m.nombre);
        break;
      case TipoMiembro::Codigo:
        if (v.is_string()) {
          datos.CorrectaIncorrecta[m.indice] = v.get<std::string>();
        } else if (!v.is_null()) {
          fallar(m.nombre, "expected a string or null, found " + citar(v));
        }
        break;
      case TipoMiembro::Bandera:
        if (!v.is_boolean()) fallar(m.nombre, "expected true or false, found " + citar(v));
        datos.Banderas[m.indice] = v.get<bool>();
        break;
    }
  }
  for (const auto& [clave, valor] : json.items())
    if (!conocidos.count(clave)) fallar(clave, "not a member of the save record");
  return datos;
}

nlohmann::json leerJsonDeRegistro(std::string_view texto) {
  std::set<std::string> vistas;
  std::string repetida;
  const auto vigilar = [&](int profundidad, nlohmann::json::parse_event_t evento,
                           nlohmann::json& valor) {
    if (evento == nlohmann::json::parse_event_t::key && profundidad == 1 &&
        !vistas.insert(valor.get<std::string>()).second && repetida.empty())
      repetida = valor.get<std::string>();
    return true;
  };
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(texto.begin(), texto.end(), vigilar);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's message ends with the text it last read, unescaped and of any length: it
    // is dropped, and the line and column say where.
    std::string motivo = e.what();
    if (const auto leido = motivo.find("; last read:"); leido != std::string::npos)
      motivo.erase(leido);
    if (const auto fin = motivo.find("] ");
        motivo.starts_with("[json.exception.") && fin != std::string::npos)
      motivo.erase(0, fin + 2);
    throw ErrorJson("not JSON: " + motivo);
  }
  if (!repetida.empty()) fallar(repetida, "given twice");
  return json;
}

}  // namespace juegoquiz
