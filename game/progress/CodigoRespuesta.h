// Answer codes: the text an answer button passes to GameManager::Respuesta, the question
// number in decimal (no sign, no leading zero) directly followed by "co" or "in". Exactly 250
// texts are valid; every other text is ignored by the caller.
//
// Parsed in place rather than looked up in a table of the 250 texts: a press costs a few
// character tests and no allocation, and the rule is visible in one screen of code.
#pragma once

#include <optional>
#include <string_view>

#include "game/progress/Preguntas.h"

namespace juegoquiz {

struct CodigoRespuesta {
  int numero = 0;         // 1..125
  bool correcta = false;  // "co"; otherwise "in"
};

constexpr std::optional<CodigoRespuesta> leerCodigoRespuesta(std::string_view texto) {
  // One to three digits and a two-letter kind; longer or shorter texts cannot name 1..125.
  if (texto.size() < 3 || texto.size() > 5) return std::nullopt;
  const std::string_view digitos = texto.substr(0, texto.size() - 2);
  const std::string_view tipo = texto.substr(texto.size() - 2);
  if (digitos.front() == '0') return std::nullopt;  // "07co" and "0co" are not codes
  int numero = 0;
  for (char c : digitos) {
    if (c < '0' || c > '9') return std::nullopt;
    numero = numero * 10 + (c - '0');
  }
  if (numero < 1 || numero > kPreguntas) return std::nullopt;
  if (tipo == "co") return CodigoRespuesta{numero, true};
  if (tipo == "in") return CodigoRespuesta{numero, false};
  return std::nullopt;
}

}  // namespace juegoquiz
