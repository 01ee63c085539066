// The quiz content: 125 questions with four answers each, one of them right, read from the
// authors' file (assets/content/preguntas.json) and checked whole before a scene is built
// from it, so an author learns at once what to fix: the shape of the file, the lengths that
// fit on screen, the characters the game's font can draw (Typography.h), and right answers
// that give themselves away (Giveaways.h).
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace contenido {

// Limits that keep every text inside its button or panel on the 540 x 960 canvas.
inline constexpr std::size_t kMaxPregunta = 110;
inline constexpr std::size_t kMaxRespuesta = 30;
inline constexpr std::size_t kMaxSolucion = 90;

struct Pregunta {
  int numero = 0;
  std::string texto;
  std::array<std::string, 4> respuestas;
  int correcta = 0;  // index into respuestas
  std::string solucion;
};

struct Contenido {
  std::string titulo;
  std::vector<Pregunta> preguntas;  // [n - 1] is question n
};

// One line naming the file, the entry and the key: "preguntas.json: preguntas[6].correcta: ...".
class ErrorDeContenido : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Contenido leerContenido(const std::string& texto, const std::string& archivo);

// Characters as a reader counts them (UTF-8 code points), for the length limits.
std::size_t caracteres(const std::string& utf8);

}  // namespace contenido
