#include "assets/generator/Content.h"

#include <nlohmann/json.hpp>
#include <set>

#include "assets/generator/Fairness.h"
#include "assets/generator/Giveaways.h"
#include "assets/generator/Typography.h"
#include "assets/generator/Words.h"

namespace content {

std::size_t codePoints(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

namespace {

using nlohmann::json;

[[noreturn]] void fail(const std::string& file, const std::string& key,
                       const std::string& message) {
  throw ContentError(file + ": " + key + ": " + message);
}

std::string boundedText(const json& j, const std::string& file, const std::string& key,
                        std::size_t most) {
  if (!j.is_string()) fail(file, key, "must be a text");
  std::string s = j.get<std::string>();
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
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw ContentError(file + ": not valid JSON: " + e.what());
  }
  if (!root.is_object()) fail(file, "(top)", "must be a JSON object");
  for (const auto& [key, value] : root.items())
    if (key != "titulo" && key != "preguntas") fail(file, key, "unknown key");
  Quiz c;
  c.titulo = root.contains("titulo") ? boundedText(root["titulo"], file, "titulo", 20)
                                     : std::string("JuegoQuiz");
  if (!root.contains("preguntas") || !root["preguntas"].is_array())
    fail(file, "preguntas", "must be an array of questions");
  const json& list = root["preguntas"];
  if (list.size() != 125)
    fail(file, "preguntas",
         "holds " + std::to_string(list.size()) + " questions; the quiz has 125");
  std::set<std::string> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string base = "preguntas[" + std::to_string(i) + "]";
    const json& p = list[i];
    if (!p.is_object()) fail(file, base, "must be an object");
    for (const auto& [key, value] : p.items())
      if (key != "numero" && key != "texto" && key != "respuestas" && key != "correcta" &&
          key != "solucion")
        fail(file, base + "." + key, "unknown key");
    Question q;
    if (!p.contains("numero") || !p["numero"].is_number_integer() ||
        p["numero"].get<long long>() != static_cast<long long>(i + 1))
      fail(file, base + ".numero",
           "must be " + std::to_string(i + 1) + " (questions run 1 to 125 in order)");
    q.numero = static_cast<int>(i + 1);
    if (!p.contains("texto")) fail(file, base + ".texto", "is missing");
    q.texto = boundedText(p["texto"], file, base + ".texto", kMaxQuestion);
    if (!seen.insert(q.texto).second) fail(file, base + ".texto", "repeats an earlier question");
    if (!p.contains("respuestas") || !p["respuestas"].is_array() || p["respuestas"].size() != 4)
      fail(file, base + ".respuestas", "must hold exactly four answers");
    std::set<std::string> distinct;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::string key = base + ".respuestas[" + std::to_string(k) + "]";
      q.respuestas[k] = boundedText(p["respuestas"][k], file, key, kMaxAnswer);
      if (!distinct.insert(q.respuestas[k]).second) fail(file, key, "repeats another answer");
    }
    if (!p.contains("correcta") || !p["correcta"].is_number_integer() ||
        p["correcta"].get<long long>() < 0 || p["correcta"].get<long long>() > 3)
      fail(file, base + ".correcta", "must be the index 0 to 3 of the one right answer");
    q.correcta = p["correcta"].get<int>();
    if (!p.contains("solucion")) fail(file, base + ".solucion", "is missing");
    q.solucion = boundedText(p["solucion"], file, base + ".solucion", kMaxSolution);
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
  }
  if (const auto unfair = unfairSpread(c)) throw ContentError(file + ": " + *unfair);
  return c;
}

}  // namespace content
