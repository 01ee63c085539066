#include "assets/generator/Giveaways.h"

#include <algorithm>
#include <string_view>

namespace contenido {

namespace {

bool conSignos(const std::string& s) {
  for (std::string_view signo : {"(", ")", "[", "]", "{", "}", "\"", "«", "»", "“", "”"})
    if (s.find(signo) != std::string::npos) return true;
  return false;
}

// Spanish articles, and the English one of names such as "The Beatles". A word only: "Elefante"
// and "Lasaña" do not start with one.
bool conArticulo(const std::string& s) {
  const std::size_t fin = s.find(' ');
  if (fin == std::string::npos) return false;
  std::string palabra = s.substr(0, fin);
  for (char& c : palabra)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::string_view articulo :
       {"el", "la", "lo", "los", "las", "un", "una", "unos", "unas", "the"})
    if (palabra == articulo) return true;
  return false;
}

// Whether the right answer alone has the mark.
template <class Marca>
bool soloLaCorrecta(const Pregunta& p, Marca marca) {
  for (std::size_t k = 0; k < p.respuestas.size(); ++k)
    if (marca(p.respuestas[k]) != (static_cast<int>(k) == p.correcta)) return false;
  return true;
}

}  // namespace

std::optional<std::string> delatora(const Pregunta& p) {
  const std::size_t correcta = static_cast<std::size_t>(p.correcta);
  if (soloLaCorrecta(p, conSignos))
    return "the right answer is the only one with brackets or quotation marks; write the others "
           "the same way or none of them";
  if (soloLaCorrecta(p, conArticulo))
    return "the right answer is the only one that starts with an article; write the others the "
           "same way or none of them";
  const std::size_t largo = caracteres(p.respuestas[correcta]);
  std::size_t otra = 0;
  for (std::size_t k = 0; k < p.respuestas.size(); ++k)
    if (k != correcta) otra = std::max(otra, caracteres(p.respuestas[k]));
  if (largo > otra + kMargenCaracteres && largo * 100 > otra * (100 + kMargenPorCiento))
    return "the right answer is " + std::to_string(largo) + " characters long and the longest " +
           "other one " + std::to_string(otra) + "; a player can pick it by its length alone";
  return std::nullopt;
}

}  // namespace contenido
