// A right answer that stands out by its shape (much longer than the others, alone in brackets
// or quotation marks, alone with an article), that the question's own words point to, or
// beside an answer of another kind (a number among words, a made-up chemical symbol) is
// refused by the content check, naming the entry to fix; answers of one shape pass, however
// they differ in length.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "assets/generator/Content.h"
#include "assets/generator/Giveaways.h"
#include "tests/assets/ShippedContent.h"
#include "tests/support/CaseName.h"

namespace {

using nlohmann::json;

using testing_support::shippedContent;

// Rewrites one question of the shipped quiz, the one at index 40, and checks whether readQuiz then
// refuses the whole quiz. Each table row supplies four answers and the index of the right one, and
// some rows the question too; withAnswers puts them into a fresh copy with a hint to match. Shape
// rows test how the answers look beside each other, Asked rows test the question's words and the
// kind of each answer. Separate tests cover numberIn, which reads the number an answer states, and
// the balance of answer lengths over the shipped levels.
struct Shape {
  const char* name;
  std::array<const char*, 4> answers;
  int right;
  const char* message;  // empty: the shape passes
};

// The shipped quiz with question 41's answers replaced, and its hint saying the new right
// answer, as every hint must.
json withAnswers(const std::array<const char*, 4>& answers, int right) {
  // A fresh copy for each row, so no row sees the answers another one put in.
  json c = shippedContent();
  json& q = c["preguntas"][40];
  // Emptied first because the loop appends; otherwise the shipped four answers would stay in front
  // and the question would hold eight.
  q["respuestas"] = json::array();
  for (const char* a : answers) q["respuestas"].push_back(a);
  // Moving the right answer also shifts the place counts of questions 26 to 50, and the content
  // check wants each place to hold 5 to 7 of those 25. A row expected to pass therefore needs the
  // shipped quiz to have room for the move.
  q["correcta"] = right;
  // Without this the old hint would most likely not say the new right answer, and the quiz would
  // be refused for the hint instead of for the shape under test.
  q["solucion"] = std::string(answers[static_cast<std::size_t>(right)]) + ".";
  return c;
}

// Gives the row's quiz as text, the form readQuiz takes; the overload above returns the JSON for
// tests that still have to change the question.
std::string withAnswers(const Shape& row) {
  return withAnswers(row.answers, row.right).dump();
}

// Rows here must be refused; FairShape below uses the same row type for answers that must pass and
// leaves message empty.
class GiveawayShape : public ::testing::TestWithParam<Shape> {};

TEST_P(GiveawayShape, IsRefusedNamingTheRightAnswer) {
  const Shape& row = GetParam();
  try {
    content::readQuiz(withAnswers(row), "preguntas.json");
    // Marks the row as failed if the quiz was accepted; a refusal jumps straight to the catch
    // below.
    FAIL() << "accepted";
  } catch (const content::ContentError& e) {
    const std::string what = e.what();
    // The key is built from the row's own right index: with right 3 the error must begin
    // "preguntas.json: preguntas[40].respuestas[3]: ".
    const std::string key =
        "preguntas.json: preguntas[40].respuestas[" + std::to_string(row.right) + "]: ";
    // rfind from position 0 is a starts-with test, so the error must open with this key and not
    // merely mention it.
    EXPECT_EQ(what.rfind(key, 0), 0u) << what;
    // A row may break more than one rule. "Las Navas de Tolosa" is also 19 characters against 9,
    // yet the error must speak of the article.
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

// The other side of each limit: shapes close to the refused ones that must get through the check.
class FairShape : public ::testing::TestWithParam<Shape> {};

TEST_P(FairShape, Passes) {
  // readQuiz applies all its rules, so a passing row must meet the others too: four distinct
  // answers of at most 30 characters each. The longest one in the table, "Oro de veinticuatro
  // quilates", has 28.
  EXPECT_NO_THROW(content::readQuiz(withAnswers(GetParam()), "preguntas.json"));
}

// Length counts against the right answer only when it is at least five characters longer and also
// more than 40% longer than the longest other one. 8 against 4 is double but only four more, and
// 21 against 15 is six more but exactly 40%, so both pass; 17 against 12 in the table above is
// five more and about 42%, so it is refused. The remaining rows show that brackets and articles
// matter only when the right answer alone has them, and that "Lasaña" does not begin with an
// article.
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

// A whole question with its answers, for rules that compare the two or depend on what is being
// asked.
struct Asked {
  const char* name;
  const char* question;
  std::array<const char*, 4> answers;
  int right;
  const char* message;  // how the error line starts; empty: the question passes
};

// Serves two tables, Echo for words the question shares with the right answer and Kind for answers
// of different kinds. Their prefixes keep the test names apart.
class AskedQuestion : public ::testing::TestWithParam<Asked> {};

// Question 41 asked with the row's words and answers.
TEST_P(AskedQuestion, IsRefusedWhereItsWordsOrAnAnswerOfAnotherKindPointTheWay) {
  // In the Echo rows a shared word is matched whole and without regard to case or accents: "RIO"
  // meets "Río", but "marineros" does not meet "Mar". It is excused when every answer has it, as
  // with "Vitamina", but not when only some do: three of the four answers hold "Fosa" and the
  // question is still refused. Little words such as "del" do not count.
  const Asked& row = GetParam();
  // The answers go in first, with their hint, and the question after them. This overload returns
  // JSON, so the text can still be replaced before the check runs.
  json c = withAnswers(row.answers, row.right);
  // In the Kind rows the odd answer is the one named, right or wrong. When numbers and words are
  // two against two, the first answer sets the kind, so 1492, 1500, Colón, Pinzón blames index 2.
  // Symbols are checked only where the question asks for a chemical symbol: "A" is no element's
  // symbol, yet it passes as the name of a vitamin.
  c["preguntas"][40]["texto"] = row.question;
  EXPECT_CONTENT_VERDICT(c, row.message);
}

// "Río Támesis" answers "¿Qué río…?" for a player who knows nothing of London.
INSTANTIATE_TEST_SUITE_P(
    Echo, AskedQuestion,
    ::testing::Values(
        Asked{"river_named_in_the_question",
              "¿Qué río pasa por Londres?",
              {"Río Támesis", "Rin", "Sena", "Danubio"},
              0,
              "preguntas.json: preguntas[40].texto: holds «Río», a word of the right answer "
              "respuestas[0]; a player can match it"},
        Asked{"without_case_or_accents",
              "¿Qué RIO pasa por Londres?",
              {"Rin", "Río Támesis", "Sena", "Danubio"},
              1,
              "preguntas.json: preguntas[40].texto: holds «Río», a word of the right answer "
              "respuestas[1]"},
        Asked{"a_surname_the_others_lack",
              "¿Qué hijo del físico J. J. Thomson ganó el Nobel de Física de 1937?",
              {"Niels Bohr", "Louis de Broglie", "Max Born", "George Paget Thomson"},
              3,
              "preguntas.json: preguntas[40].texto: holds «Thomson», a word of the right answer "
              "respuestas[3]"},
        Asked{"a_word_only_some_others_share",
              "¿Qué fosa es la más profunda de los océanos?",
              {"Fosa de las Kuriles", "Fosa de las Marianas", "Fosa de Tonga", "Surco de Java"},
              1,
              "preguntas.json: preguntas[40].texto: holds «Fosa»"},
        Asked{"a_word_every_answer_has",
              "¿Qué vitamina produce la piel con la luz del sol?",
              {"Vitamina A", "Vitamina C", "Vitamina D", "Vitamina K"},
              2,
              ""},
        Asked{"little_words_of_names",
              "¿Qué director del cine mexicano rodó «El laberinto del fauno»?",
              {"Alfonso Cuarón", "Guillermo del Toro", "Carlos Reygadas", "Alejandro Iñárritu"},
              1,
              ""},
        Asked{"part_of_a_longer_word",
              "¿Dónde faenan los marineros del puerto de Odesa?",
              {"Mar Negro", "Mar Caspio", "Mar Báltico", "Lago Ladoga"},
              0,
              ""},
        Asked{"a_word_of_a_wrong_answer",
              "¿Qué río pasa por el centro de Londres, y no el Sena?",
              {"Támesis", "Rin", "Sena", "Danubio"},
              0,
              ""}),
    testing_support::caseName<Asked>);

// An answer of another kind is ruled in or out by its form: a year among names, "Or" among
// real symbols.
INSTANTIATE_TEST_SUITE_P(
    Kind, AskedQuestion,
    ::testing::Values(
        Asked{"a_year_among_names",
              "¿Quién mandaba las carabelas que llegaron a América?",
              {"1492", "Colón", "Magallanes", "Elcano"},
              1,
              "preguntas.json: preguntas[40].respuestas[0]: «1492» is a number among answers "
              "that are not"},
        Asked{"a_word_among_numbers",
              "¿Cuántas patas tiene un escorpión?",
              {"8", "10", "Seis", "16"},
              0,
              "preguntas.json: preguntas[40].respuestas[2]: «Seis» is not a number among answers "
              "that are"},
        Asked{"two_of_each_names_the_kind_after_the_first",
              "¿Cuándo llegaron las carabelas a América?",
              {"1492", "1500", "Colón", "Pinzón"},
              0,
              "preguntas.json: preguntas[40].respuestas[2]: «Colón» is not a number"},
        Asked{"a_made_up_symbol",
              "¿Cuál es el símbolo químico del oro?",
              {"Au", "Or", "Ag", "Pt"},
              0,
              "preguntas.json: preguntas[40].respuestas[1]: «Or» is no chemical element's "
              "symbol"},
        Asked{"made_up_symbols_for_tungsten",
              "¿Cuál es el símbolo químico del wolframio?",
              {"W", "Tu", "Wf", "Tg"},
              0,
              "preguntas.json: preguntas[40].respuestas[1]: «Tu» is no chemical element's "
              "symbol"},
        Asked{"real_symbols",
              "¿Qué símbolo químico tiene el tungsteno?",
              {"V", "U", "W", "Y"},
              2,
              ""},
        Asked{"letters_where_no_symbol_is_asked",
              "¿Qué vitamina produce la piel con la luz del sol?",
              {"A", "C", "D", "K"},
              2,
              ""},
        Asked{"numbers_with_units_and_decimals",
              "¿Cuánto mide una maratón?",
              {"42 km", "40 km", "26,2 km", "42,195 km"},
              3,
              ""},
        Asked{"names_with_numbers_are_names",
              "¿En qué nave dio Gagarin la primera vuelta a la Tierra?",
              {"Apolo 11", "Vostok 1", "Géminis 4", "Soyuz 1"},
              1,
              ""},
        Asked{"scores_are_not_numbers",
              "¿Cómo acabó la final del Mundial de 1954?",
              {"2-1", "3-2", "4-2", "1-0"},
              1,
              ""}),
    testing_support::caseName<Asked>);

// An answer's text and the number it states; nullopt means the text as a whole does not count as a
// number.
struct Stated {
  const char* name;
  const char* answer;
  std::optional<double> value;
};

// Tests numberIn directly, without a quiz around it. The fairness tests use the same function to
// find questions whose answers are all numbers.
class NumberIn : public ::testing::TestWithParam<Stated> {};

TEST_P(NumberIn, ReadsTheNumberAnAnswerStates) {
  const auto value = content::numberIn(GetParam().answer);
  // Both sides must agree on whether there is a number. After this, a value on one side guarantees
  // one on the other, so both can be dereferenced below.
  ASSERT_EQ(value.has_value(), GetParam().value.has_value()) << GetParam().answer;
  if (value) {
    // Compared within a small tolerance because decimals such as 42.195 have no exact binary form,
    // and the last bits can depend on how the value was put together.
    EXPECT_NEAR(*value, *GetParam().value, 1e-9) << GetParam().answer;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberIn,
    ::testing::Values(Stated{"year", "1492", 1492}, Stated{"degrees", "180°", 180},
                      Stated{"decimals_and_unit", "42,195 km", 42.195},
                      Stated{"negative_with_the_minus_sign", "−273,15 °C", -273.15},
                      Stated{"thousands_by_a_space", "12 000", 12000},
                      Stated{"thousands_by_a_point", "12.000", 12000},
                      Stated{"thousands_by_a_no_break_space", "1\u00A0000\u00A0000", 1000000},
                      Stated{"a_word_after", "2500 millones", 2500},
                      Stated{"a_hyphen_is_no_minus", "-5", std::nullopt},
                      Stated{"a_score", "3-2", std::nullopt},
                      Stated{"a_name_with_a_number", "Apolo 11", std::nullopt},
                      Stated{"a_group_that_is_not_three_digits", "1 2", std::nullopt},
                      Stated{"a_group_of_four", "12 0000", std::nullopt},
                      Stated{"a_point_before_decimals", "1.5", std::nullopt},
                      Stated{"a_word", "Ocho", std::nullopt}, Stated{"empty", "", std::nullopt}),
    testing_support::caseName<Stated>);

// The check stops the plain giveaways; this keeps the milder ones from piling up, as they did
// when the right answer was the only longest one in about half the hardest questions.
TEST(ShippedContent, NoLevelFavoursTheLongestOrTheShortestAnswer) {
  // Goes through readQuiz, so correcta is known to lie between 0 and 3 before it is used as an
  // index below.
  const content::Quiz c = content::readQuiz(shippedContent().dump(), "preguntas.json");
  for (int level = 0; level < 5; ++level) {
    int longest = 0, shortest = 0;
    // Each level is a run of 25 questions: level 0 covers indexes 0 to 24, level 4 covers 100 to
    // 124.
    for (int n = level * 25; n < level * 25 + 25; ++n) {
      const content::Question& p = c.preguntas[static_cast<std::size_t>(n)];
      // Lengths are counted in characters, not bytes; otherwise an accented answer would seem
      // longer than it looks to the player.
      const std::size_t right =
          content::codePoints(p.respuestas[static_cast<std::size_t>(p.correcta)]);
      // Both flags start true and any one other answer can clear them. The comparisons are strict,
      // so a tie counts for neither: a right answer of 7 characters beside others of 7, 5 and 4 is
      // not the only longest, nor is it the shortest.
      bool longer = true, shorter = true;
      for (int k = 0; k < 4; ++k) {
        // The right answer must not be compared with itself, since that tie would clear both flags
        // for every question.
        if (k == p.correcta) continue;
        const std::size_t other = content::codePoints(p.respuestas[static_cast<std::size_t>(k)]);
        longer = longer && right > other;
        shorter = shorter && right < other;
      }
      // A bool adds 1 or 0, so these count the questions in the level whose right answer is
      // strictly the longest or strictly the shortest.
      longest += longer;
      shortest += shorter;
    }
    // A quarter is what chance gives four answers of random length.
    EXPECT_LE(longest, 9) << "level " << level + 1;
    // A quarter of 25 is 6.25, so the limit of 9 leaves room for ordinary variation while stopping
    // a level where length becomes a useful guess. The level is printed from 1.
    EXPECT_LE(shortest, 9) << "level " << level + 1;
  }
}

}  // namespace
