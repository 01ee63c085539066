// The quiz content: 125 questions with four answers each, one of them right, read from the
// authors' file (assets/content/preguntas.json) and checked whole before a scene is built
// from it, so an author learns at once what to fix: the shape of the file, the lengths that
// fit on screen, the characters the game's font can draw (Typography.h), right answers that
// give themselves away (Giveaways.h), hints that do not say the answer, and right answers
// whose place or rank tells a player something over the whole quiz (Fairness.h).
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

// Limits that keep every text inside its button or panel on the 540 x 960 canvas.
inline constexpr std::size_t kMaxQuestion = 110;
inline constexpr std::size_t kMaxAnswer = 30;
inline constexpr std::size_t kMaxSolution = 90;

// Its members are named by the keys of the authors' file, as the game's classes are by their data.
struct Question {
  int numero = 0;
  std::string texto;
  std::array<std::string, 4> respuestas;
  int correcta = 0;  // index into respuestas
  std::string solucion;
};

struct Quiz {
  std::string titulo;
  std::vector<Question> preguntas;  // [n - 1] is question n
};

// One line naming the file, the entry and the key: "preguntas.json: preguntas[6].correcta: ...".
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Quiz readQuiz(const std::string& text, const std::string& file);

// Characters as a reader counts them (UTF-8 code points), for the length limits.
std::size_t codePoints(const std::string& utf8);

}  // namespace content
