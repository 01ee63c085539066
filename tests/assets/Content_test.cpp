// The quiz content is checked whole before a scene is built from it; each fault names the
// entry and the key an author must fix.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "assets/generator/Content.h"
#include "assets/generator/Scene.h"
#include "assets/generator/Words.h"
#include "tests/assets/ShippedContent.h"
#include "tests/support/CaseName.h"

namespace {

using nlohmann::json;

using testing_support::shippedContent;

// Feeds quiz content as JSON text to content::readQuiz and checks what it accepts, what it refuses
// and with which words. The shipped quiz must pass and yield a scene whose answer buttons carry
// the right codes. Each row of the Broken table then spoils a fresh copy in one way and looks for
// the matching error. The Hint table tries holdsAtWordStart alone, the function the first test
// also uses on every shipped hint, and the last test covers text that is not JSON at all.
TEST(Content, TheShippedQuizPassesAndEveryQuestionHasFourDistinctAnswersWithinTheLimits) {
  const content::Quiz c = content::readQuiz(shippedContent().dump(), "preguntas.json");
  ASSERT_EQ(c.preguntas.size(), 125u);
  for (const auto& p : c.preguntas) {
    const std::string& right = p.respuestas[static_cast<std::size_t>(p.correcta)];
    EXPECT_TRUE(content::holdsAtWordStart(p.solucion, right)) << p.numero << ": " << p.solucion;
  }
}

// Buttons and questions are numbered from 1 but correcta from 0, hence the k - 1 below. If
// question 7 has correcta 2, Pregunta7Respuesta3 must carry "7co" and its three neighbours "7in".
TEST(Content, TheSceneHoldsEveryAnswerButtonWithItsCode) {
  const content::Quiz c = content::readQuiz(shippedContent().dump(), "preguntas.json");
  const json scene = json::parse(scenegen::buildScene(c).dump());
  std::map<std::string, std::string> codes;
  // Collects the argument of each Respuesta call under its object's name. Objects without a button
  // are passed over, and a call with no operation reads as an empty string instead of throwing.
  for (const json& o : scene["objects"])
    if (o.contains("button"))
      for (const json& call : o["button"]["calls"])
        if (call.value("operation", "") == "Respuesta") codes[o["name"]] = call["argument"];
  // 125 questions with four answers each make 500. As the map is keyed by name, two buttons
  // sharing a name would count once and leave it short.
  ASSERT_EQ(codes.size(), 500u);
  int right = 0;
  for (int n = 1; n <= 125; ++n)
    for (int k = 1; k <= 4; ++k) {
      const std::string name = "Pregunta" + std::to_string(n) + "Respuesta" + std::to_string(k);
      const bool isRight = c.preguntas[static_cast<std::size_t>(n - 1)].correcta == k - 1;
      // Looking up a missing name inserts an empty code, so an absent button shows up as a
      // mismatch carrying its name.
      EXPECT_EQ(codes[name], std::to_string(n) + (isRight ? "co" : "in")) << name;
      right += isRight;
    }
  EXPECT_EQ(right, 125);
}

// One fault: damage edits a copy of the shipped content, and message is a piece of the error text
// that must result.
struct Broken {
  const char* name;
  std::function<void(json&)> damage;
  const char* message;
};

class BrokenContent : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenContent, IsRefusedWithTheEntryAndKeyToFix) {
  // Every row starts from content that passes, so the refusal comes from the row's own damage.
  json c = shippedContent();
  GetParam().damage(c);
  try {
    content::readQuiz(c.dump(), "preguntas.json");
    // Reached only if readQuiz returned normally. An exception of any type other than ContentError
    // is not caught below and fails the test too.
    FAIL() << "accepted";
  } catch (const content::ContentError& e) {
    // The text may stand anywhere in the error, so a row can give the key, the reason or both.
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Indexes in the messages count from 0 while numero counts from 1, so preguntas[6] must hold 7.
// Length rows go one past the limit: 31 for an answer, 111 for a question. The accented row has 30
// accented letters and an exclamation mark, 61 bytes in UTF-8, and must be reported as 31
// characters.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenContent,
    ::testing::Values(
        Broken{"too_few", [](json& c) { c["preguntas"].erase(124); },
               "holds 124 questions; the quiz has 125"},
        Broken{"unknown_key", [](json& c) { c["autor"] = "x"; },
               "preguntas.json: autor: unknown key"},
        Broken{"numbers_out_of_order", [](json& c) { c["preguntas"][6]["numero"] = 8; },
               "preguntas[6].numero: must be 7"},
        Broken{"three_answers", [](json& c) { c["preguntas"][0]["respuestas"].erase(3); },
               "preguntas[0].respuestas: must hold exactly four answers"},
        Broken{"right_answer_out_of_range", [](json& c) { c["preguntas"][3]["correcta"] = 4; },
               "preguntas[3].correcta: must be the index 0 to 3"},
        Broken{"answer_too_long",
               [](json& c) { c["preguntas"][2]["respuestas"][1] = std::string(31, 'a'); },
               "preguntas[2].respuestas[1]: is 31 characters long; at most 30"},
        Broken{
            "accents_count_as_one",
            [](json& c) { c["preguntas"][2]["respuestas"][1] = "áéíóúáéíóúáéíóúáéíóúáéíóúáéíóú!"; },
            "is 31 characters long"},
        Broken{"question_too_long",
               [](json& c) { c["preguntas"][9]["texto"] = std::string(111, 'q'); },
               "preguntas[9].texto: is 111 characters long; at most 110"},
        Broken{"repeated_question",
               [](json& c) { c["preguntas"][40]["texto"] = c["preguntas"][5]["texto"]; },
               "preguntas[40].texto: repeats an earlier question"},
        Broken{"repeated_answer",
               [](json& c) {
                 // Copies answer 0 over answer 2; the error must name the later of the two.
                 c["preguntas"][1]["respuestas"][2] = c["preguntas"][1]["respuestas"][0];
               },
               "preguntas[1].respuestas[2]: repeats another answer"},
        Broken{"empty_hint", [](json& c) { c["preguntas"][0]["solucion"] = "  "; },
               "preguntas[0].solucion: must not be empty"},
        Broken{"missing_hint", [](json& c) { c["preguntas"][0].erase("solucion"); },
               "preguntas[0].solucion: is missing"},
        Broken{"hint_without_the_answer",
               [](json& c) {
                 // Replaces the answers as well as the hint, so the expected error can name
                 // «Marte» whatever the shipped question holds.
                 json& q = c["preguntas"][0];
                 q["respuestas"] = {"Venus", "Saturno", "Júpiter", "Marte"};
                 q["correcta"] = 3;
                 q["solucion"] = "Es el cuarto planeta desde el Sol.";
               },
               "preguntas.json: preguntas[0].solucion: does not hold the right answer «Marte»; "
               "the hint must say it"},
        Broken{"hint_with_a_wrong_answer_only",
               [](json& c) {
                 // This hint names Venus, a wrong answer, and only describes the right one;
                 // neither counts as saying it.
                 json& q = c["preguntas"][0];
                 q["respuestas"] = {"Venus", "Saturno", "Júpiter", "Marte"};
                 q["correcta"] = 3;
                 q["solucion"] = "No es Venus, sino el siguiente tras la Tierra.";
               },
               "preguntas.json: preguntas[0].solucion: does not hold the right answer «Marte»"}),
    testing_support::caseName<Broken>);

// One call of holdsAtWordStart and the result expected from it.
struct Hint {
  const char* name;
  const char* solucion;
  const char* answer;
  bool holds;
};

class HintHolds : public ::testing::TestWithParam<Hint> {};

// The hint is where a player who gave up learns the answer, so it must say it: as a word or
// the start of one (a plural, a unit after a number), whatever the case and the accents.
TEST_P(HintHolds, TheRightAnswerAtTheStartOfAWord) {
  EXPECT_EQ(content::holdsAtWordStart(GetParam().solucion, GetParam().answer), GetParam().holds);
}

// Only the start of the match must fall at a word's start, so "Ohmio" is found in "ohmios", but
// "8" is not found in "1989" nor "Geno" in "hidrógeno". The whole answer must appear: "Alexia"
// does not stand for "Alexia Putellas".
INSTANTIATE_TEST_SUITE_P(
    Table, HintHolds,
    ::testing::Values(Hint{"as_written", "Marte debe su color al óxido de hierro.", "Marte", true},
                      Hint{"other_case", "El yen; su signo es ¥.", "Yen", true},
                      Hint{"without_accents", "EL TAMESIS pasa por Oxford.", "Támesis", true},
                      Hint{"a_plural", "La resistencia se mide en ohmios.", "Ohmio", true},
                      Hint{"a_number_before_its_unit", "Son 8 bits.", "8", true},
                      Hint{"a_title_in_quotation_marks", "«El secreto de sus ojos», de Campanella.",
                           "El secreto de sus ojos", true},
                      Hint{"a_negative_number", "−273,15 °C, o 0 K.", "−273,15 °C", true},
                      Hint{"inside_a_number", "Cayó en 1989.", "8", false},
                      Hint{"inside_a_word", "El hidrógeno abunda.", "Geno", false},
                      Hint{"another_answer", "Venus gira al revés.", "Marte", false},
                      Hint{"only_part_of_it", "Lo ganó Alexia.", "Alexia Putellas", false}),
    testing_support::caseName<Hint>);

// The file name passed as the second argument is used only to label errors here; the text itself
// comes from the first.
TEST(Content, MalformedJsonIsRefusedNamingTheFile) {
  EXPECT_THROW(content::readQuiz("{\"preguntas\": [", "mi-quiz.json"), content::ContentError);
  try {
    content::readQuiz("{", "mi-quiz.json");
    FAIL() << "accepted";
  } catch (const content::ContentError& e) {
    // rfind with position 0 can match only at the very beginning, so this asks whether the error
    // starts with these words and leaves open what follows them.
    EXPECT_EQ(std::string(e.what()).rfind("mi-quiz.json: not valid JSON", 0), 0u);
  }
}

}  // namespace
