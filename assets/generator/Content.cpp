#include "assets/generator/Content.h"

#include <set>

#include "assets/generator/Fairness.h"
#include "assets/generator/Giveaways.h"
#include "assets/generator/Typography.h"
#include "assets/generator/Words.h"
#include "host/json/Json.h"

namespace content {

std::size_t codePoints(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

namespace {

using host::json::Json;

[[noreturn]] void fail(const std::string& file, const std::string& key,
                       const std::string& message) {
  throw ContentError(file + ": " + key + ": " + message);
}

std::string boundedText(const Json* j, const std::string& file, const std::string& key,
                        std::size_t most) {
  if (j == nullptr || !j->isString()) fail(file, key, "must be a text");
  std::string s(j->text());
  if (s.empty() || s.find_first_not_of(' ') == std::string::npos)
    fail(file, key, "must not be empty");
  if (codePoints(s) > most)
    fail(file, key,
         "is " + std::to_string(codePoints(s)) + " characters long; at most " +
             std::to_string(most) + " fit on screen");
  if (const auto c = firstUndrawable(s))
    fail(file, key, "holds " + codePointName(*c) + ", which the game's font cannot draw");
  if (negativeWithHyphen(s))
    fail(file, key, "writes a negative number with a hyphen; use the minus sign − (U+2212)");
  return s;
}

}  // namespace

Quiz readQuiz(const std::string& text, const std::string& file) {
  // The game's own reader, by the rules docs/scene-format.md gives for scene text.
  host::json::JsonDocument document;
  try {
    document = host::json::parseJson(text);
  } catch (const host::json::JsonError& e) {
    const host::json::TextPosition at = host::json::locate(text, e.offset());
    throw ContentError(file + ": not valid JSON: line " + std::to_string(at.line) + ", column " +
                       std::to_string(at.column) + ": " + e.what());
  }
  const Json& root = document.root();
  if (!root.isObject()) fail(file, "(top)", "must be a JSON object");
  for (const Json& member : root)
    if (member.key() != "titulo" && member.key() != "preguntas")
      fail(file, std::string(member.key()), "unknown key");
  Quiz c;
  c.titulo = root.find("titulo") != nullptr ? boundedText(root.find("titulo"), file, "titulo", 20)
                                            : std::string("JuegoQuiz");
  const Json* questions = root.find("preguntas");
  if (questions == nullptr || !questions->isArray())
    fail(file, "preguntas", "must be an array of questions");
  const Json& list = *questions;
  if (list.size() != 125)
    fail(file, "preguntas",
         "holds " + std::to_string(list.size()) + " questions; the quiz has 125");
  std::set<std::string> seen;
  std::size_t i = 0;
  for (const Json& p : list) {
    const std::string base = "preguntas[" + std::to_string(i) + "]";
    if (!p.isObject()) fail(file, base, "must be an object");
    for (const Json& member : p) {
      const std::string_view key = member.key();
      if (key != "numero" && key != "texto" && key != "respuestas" && key != "correcta" &&
          key != "solucion")
        fail(file, base + "." + std::string(key), "unknown key");
    }
    Question q;
    const Json* numero = p.find("numero");
    if (numero == nullptr || !numero->isInteger() ||
        numero->integer() != static_cast<long long>(i + 1))
      fail(file, base + ".numero",
           "must be " + std::to_string(i + 1) + " (questions run 1 to 125 in order)");
    q.numero = static_cast<int>(i + 1);
    if (p.find("texto") == nullptr) fail(file, base + ".texto", "is missing");
    q.texto = boundedText(p.find("texto"), file, base + ".texto", kMaxQuestion);
    if (!seen.insert(q.texto).second) fail(file, base + ".texto", "repeats an earlier question");
    const Json* respuestas = p.find("respuestas");
    if (respuestas == nullptr || !respuestas->isArray() || respuestas->size() != 4)
      fail(file, base + ".respuestas", "must hold exactly four answers");
    std::set<std::string> distinct;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string key = base + ".respuestas[" + std::to_string(k) + "]";
      q.respuestas[k] = boundedText(&(*respuestas)[k], file, key, kMaxAnswer);
      if (!distinct.insert(q.respuestas[k]).second) fail(file, key, "repeats another answer");
    }
    const Json* correcta = p.find("correcta");
    if (correcta == nullptr || !correcta->isInteger() || correcta->integer() < 0 ||
        correcta->integer() > 3)
      fail(file, base + ".correcta", "must be the index 0 to 3 of the one right answer");
    q.correcta = static_cast<int>(correcta->integer());
    if (p.find("solucion") == nullptr) fail(file, base + ".solucion", "is missing");
    q.solucion = boundedText(p.find("solucion"), file, base + ".solucion", kMaxSolution);
    const std::string rightAnswer = "respuestas[" + std::to_string(q.correcta) + "]";
    if (const auto reason = giveaway(q)) fail(file, base + "." + rightAnswer, *reason);
    if (const auto unlike = unlikeAnswer(q))
      fail(file, base + ".respuestas[" + std::to_string(unlike->answer) + "]",
           "«" + q.respuestas[unlike->answer] + "» " + unlike->reason);
    if (const auto echo = echoedInQuestion(q))
      fail(file, base + ".texto",
           "holds «" + echo->word + "», a word of the right answer " + rightAnswer +
               "; a player can match it without knowing the answer: reword the question, or "
               "give every answer that word");
    // The hint's sentence is where a player who gave up learns the answer.
    const std::string& right = q.respuestas[static_cast<std::size_t>(q.correcta)];
    if (!holdsAtWordStart(q.solucion, right))
      fail(file, base + ".solucion",
           "does not hold the right answer «" + right + "»; the hint must say it");
    c.preguntas.push_back(std::move(q));
    ++i;
  }
  if (const auto unfair = unfairSpread(c)) throw ContentError(file + ": " + *unfair);
  return c;
}

}  // namespace content
