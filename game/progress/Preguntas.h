// The numbering of the quiz: 125 questions in five bands of 25, and the one function that
// builds every per-question name (scene fields, save-file members, dumps), so that
// "Pregunta7PalomaCorrecto" is written in one place only.
#pragma once

#include <string>
#include <string_view>

namespace juegoquiz {

inline constexpr int kPreguntas = 125;
inline constexpr int kPorBanda = 25;
inline constexpr int kBandas = 5;

// Band 0..4 of question 1..125.
constexpr int bandaDe(int n) {
  return (n - 1) / kPorBanda;
}
// First question of band b.
constexpr int primeraDeBanda(int b) {
  return b * kPorBanda + 1;
}

// nombrePorPregunta("Pantalla", 7, "BloqueadaCorrecto") == "Pantalla7BloqueadaCorrecto"
std::string nombrePorPregunta(std::string_view antes, int n, std::string_view despues);

}  // namespace juegoquiz
