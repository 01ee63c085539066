// A right answer that stands out by its shape (much longer than the others, alone in brackets
// or quotation marks, alone with an article) is refused by the content check, naming the
// entry and the answer; answers of one shape pass, however they differ in length.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "assets/generator/Content.h"
#include "tests/assets/ShippedContent.h"
#include "tests/support/CaseName.h"

namespace {

using nlohmann::json;

using testing_support::shippedContent;

struct Shape {
  const char* name;
  std::array<const char*, 4> answers;
  int right;
  const char* message;  // empty: the shape passes
};

// The shipped quiz with question 41's answers replaced.
std::string withAnswers(const Shape& row) {
  json c = shippedContent();
  json& q = c["preguntas"][40];
  q["respuestas"] = json::array();
  for (const char* a : row.answers) q["respuestas"].push_back(a);
  q["correcta"] = row.right;
  return c.dump();
}

class GiveawayShape : public ::testing::TestWithParam<Shape> {};

TEST_P(GiveawayShape, IsRefusedNamingTheRightAnswer) {
  const Shape& row = GetParam();
  try {
    content::readQuiz(withAnswers(row), "preguntas.json");
    FAIL() << "accepted";
  } catch (const content::ContentError& e) {
    const std::string what = e.what();
    const std::string key =
        "preguntas.json: preguntas[40].respuestas[" + std::to_string(row.right) + "]: ";
    EXPECT_EQ(what.rfind(key, 0), 0u) << what;
    EXPECT_NE(what.find(row.message), std::string::npos) << what;
    EXPECT_EQ(what.find('\n'), std::string::npos) << "one line";
  }
}

// The first rows are giveaways players found in an earlier version of the quiz.
INSTANTIATE_TEST_SUITE_P(
    Table, GiveawayShape,
    ::testing::Values(Shape{"country_among_short_names",
                            {"Brasil", "Hungría", "Uruguay", "Alemania Occidental"},
                            3,
                            "the right answer is 19 characters long and the longest other one 7"},
                      Shape{"chemical_name_among_single_words",
                            {"Dióxido de carbono", "Nitrógeno", "Metano", "Oxígeno"},
                            0,
                            "is 18 characters long and the longest other one 9"},
                      Shape{"only_name_in_brackets",
                            {"Timbu (Thimphu)", "Katmandú", "Lhasa", "Daca"},
                            0,
                            "the only one with brackets or quotation marks"},
                      Shape{"only_nickname_in_quotes",
                            {"Benito Pérez Galdós", "Juan Valera", "Emilia Pardo Bazán",
                             "Leopoldo Alas «Clarín»"},
                            3,
                            "the only one with brackets or quotation marks"},
                      Shape{"only_straight_quotes",
                            {"Ana", "Eva", "\"Luz\"", "Sol"},
                            2,
                            "the only one with brackets or quotation marks"},
                      Shape{"only_article_spanish",
                            {"Ío", "Europa", "La Luna", "Fobos"},
                            2,
                            "the only one that starts with an article"},
                      Shape{"only_article_long_name",
                            {"Las Navas de Tolosa", "Alarcos", "Sagrajas", "Covadonga"},
                            0,
                            "the only one that starts with an article"},
                      Shape{"only_article_capitals",
                            {"Sol", "UNA ESTRELLA", "Cometa", "Planeta"},
                            1,
                            "the only one that starts with an article"},
                      Shape{"only_article_english",
                            {"Queen", "The Beatles", "Oasis", "Blur"},
                            1,
                            "the only one that starts with an article"},
                      Shape{"five_more_and_over_forty_percent",
                            {"abcdefghijkl", "abcdefghijk", "abcdefghijklmnopq", "abcdefghij"},
                            2,
                            "is 17 characters long and the longest other one 12"}),
    testing_support::caseName<Shape>);

class FairShape : public ::testing::TestWithParam<Shape> {};

TEST_P(FairShape, Passes) {
  EXPECT_NO_THROW(content::readQuiz(withAnswers(GetParam()), "preguntas.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FairShape,
    ::testing::Values(
        // Twice as long, but only four characters more: short names vary that much.
        Shape{"four_more_characters", {"Roma", "Lima", "Estambul", "Oslo"}, 2, ""},
        // Six characters more, but exactly 40% longer: long names vary that much.
        Shape{"forty_percent_longer",
              {"abcdefghijklmno", "abcdefghijklmnopqrstu", "abcdefghijklm", "abcdefghijk"},
              1,
              ""},
        Shape{"accents_count_as_one",  // 16 letters, 32 bytes, against 12
              {"áéíóúáéíóúáéíóúá", "abcdefghijkl", "abcdefghijk", "abcdefghij"},
              0,
              ""},
        Shape{"a_longer_wrong_answer", {"Au", "Oro de veinticuatro quilates", "Ag", "Pt"}, 0, ""},
        Shape{"brackets_in_two_answers",
              {"Timbu (Thimphu)", "Katmandú (Kathmandu)", "Lhasa", "Daca"},
              0,
              ""},
        Shape{"brackets_only_in_a_wrong_answer",
              {"Timbu", "Katmandú (Nepal)", "Lhasa", "Daca"},
              0,
              ""},
        Shape{
            "articles_in_every_answer", {"La Luna", "El Sol", "La Tierra", "Las Pléyades"}, 0, ""},
        Shape{"article_only_in_a_wrong_answer", {"Ío", "Europa", "Luna", "La Tierra"}, 2, ""},
        Shape{
            "words_that_start_like_articles", {"Elefante", "Lasaña", "Unicornio", "Theta"}, 0, ""},
        Shape{"article_alone_is_a_word", {"El", "Ella", "Él", "Ellos"}, 0, ""}),
    testing_support::caseName<Shape>);

// The check stops the plain giveaways; this keeps the milder ones from piling up, as they did
// when the right answer was the only longest one in about half the hardest questions.
TEST(ShippedContent, NoLevelFavoursTheLongestOrTheShortestAnswer) {
  const content::Quiz c = content::readQuiz(shippedContent().dump(), "preguntas.json");
  for (int level = 0; level < 5; ++level) {
    int longest = 0, shortest = 0;
    for (int n = level * 25; n < level * 25 + 25; ++n) {
      const content::Question& p = c.preguntas[static_cast<std::size_t>(n)];
      const std::size_t right =
          content::codePoints(p.respuestas[static_cast<std::size_t>(p.correcta)]);
      bool longer = true, shorter = true;
      for (int k = 0; k < 4; ++k) {
        if (k == p.correcta) continue;
        const std::size_t other = content::codePoints(p.respuestas[static_cast<std::size_t>(k)]);
        longer = longer && right > other;
        shorter = shorter && right < other;
      }
      longest += longer;
      shortest += shorter;
    }
    // A quarter is what chance gives four answers of random length.
    EXPECT_LE(longest, 9) << "level " << level + 1;
    EXPECT_LE(shortest, 9) << "level " << level + 1;
  }
}

}  // namespace
