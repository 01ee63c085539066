// Where the right answers sit over the whole quiz. A place that holds the right answer more
// often than chance in a level, or numbers whose right one is seldom the smallest or the
// largest, teach a player to score without knowing; the content check refuses such a quiz,
// naming the level and the place, or the questions to change.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "assets/generator/Content.h"
#include "assets/generator/Fairness.h"
#include "assets/generator/Giveaways.h"
#include "tests/assets/ShippedContent.h"
#include "tests/support/CaseName.h"

namespace {

using nlohmann::json;

using testing_support::PrintTo;
using testing_support::shippedContent;

// Moves question `i`'s right answer to `place` by swapping two answers: the four answers stay
// what they were, so no other check notices.
void putRightAt(json& c, std::size_t i, int place) {
  json& q = c["preguntas"][i];
  const int right = q["correcta"].get<int>();
  std::swap(q["respuestas"][static_cast<std::size_t>(right)],
            q["respuestas"][static_cast<std::size_t>(place)]);
  q["correcta"] = place;
}

struct Places {
  const char* name;
  int level;                  // 0 principiante … 4 fanático
  std::array<int, 4> counts;  // right answers at each place, summing to 25
  const char* message;        // how the error line starts; empty: the quiz passes
};

class PlaceSpread : public ::testing::TestWithParam<Places> {};

TEST_P(PlaceSpread, IsRefusedWhenOnePlaceHoldsTheRightAnswerTooOftenOrTooSeldom) {
  const Places& row = GetParam();
  json c = shippedContent();
  std::size_t i = static_cast<std::size_t>(row.level) * 25;
  for (int place = 0; place < 4; ++place)
    for (int n = 0; n < row.counts[static_cast<std::size_t>(place)]; ++n) putRightAt(c, i++, place);
  ASSERT_EQ(i, static_cast<std::size_t>(row.level) * 25 + 25) << "a level has 25 questions";
  EXPECT_CONTENT_VERDICT(c, row.message);
}

// The first row is the beginners' level as players found it: the last answer right in 10 of
// 25.
INSTANTIATE_TEST_SUITE_P(
    Table, PlaceSpread,
    ::testing::Values(
        Places{"last_place_in_ten_beginners_questions",
               0,
               {5, 5, 5, 10},
               "preguntas.json: preguntas[0] to preguntas[24] (principiante): the right answer "
               "is respuestas[3] in 10 of 25 questions (40%); each place must hold it in 5 to 7 "
               "of 25, so that where it sits tells nothing (respuestas[0] 5, respuestas[1] 5, "
               "respuestas[2] 5, respuestas[3] 10)"},
        Places{"one_more_than_thirty_percent",
               1,
               {8, 6, 6, 5},
               "preguntas.json: preguntas[25] to preguntas[49] (normal): the right answer is "
               "respuestas[0] in 8 of 25 questions (32%)"},
        Places{"one_fewer_than_twenty_percent",
               2,
               {7, 7, 7, 4},
               "preguntas.json: preguntas[50] to preguntas[74] (difícil): the right answer is "
               "respuestas[3] in 4 of 25 questions (16%)"},
        Places{"never_the_first",
               3,
               {0, 9, 8, 8},
               "preguntas.json: preguntas[75] to preguntas[99] (muy difícil): the right answer "
               "is respuestas[0] in 0 of 25"},
        Places{"the_hardest_level_too",
               4,
               {6, 6, 9, 4},
               "preguntas.json: preguntas[100] to preguntas[124] (fanático): the right answer is "
               "respuestas[2] in 9 of 25"},
        Places{"seven_and_five_are_within", 0, {7, 7, 6, 5}, ""},
        Places{"even_as_can_be", 4, {6, 6, 6, 7}, ""}),
    testing_support::caseName<Places>);

struct Ranks {
  const char* name;
  int numeric;  // questions whose answers are numbers
  int atEnds;   // of those, the right one is the smallest
  const char* message;
};

// The shipped quiz with its numbers written as words, then its first `numeric` questions
// given the numbers 10, 20, 30 and 40, the right one at its own place: 10 (the smallest) in
// the first `atEnds` of them, 20 (in the middle) in the rest.
json withNumbers(int numeric, int atEnds) {
  json c = shippedContent();
  const std::array<const char*, 4> words{"Alfa", "Beta", "Gamma", "Delta"};
  for (json& q : c["preguntas"]) {
    bool allNumbers = true;
    for (const json& a : q["respuestas"])
      allNumbers = allNumbers && content::numberIn(a.get<std::string>()).has_value();
    if (!allNumbers) continue;
    for (std::size_t k = 0; k < 4; ++k) q["respuestas"][k] = words[k];
  }
  for (int i = 0; i < numeric; ++i) {
    json& q = c["preguntas"][static_cast<std::size_t>(i)];
    const std::size_t right = q["correcta"].get<std::size_t>();
    const std::string value = i < atEnds ? "10" : "20";
    std::array<std::string, 3> others{"30", "40", i < atEnds ? "20" : "10"};
    for (std::size_t k = 0, o = 0; k < 4; ++k)
      q["respuestas"][k] = k == right ? value : others[o++];
  }
  for (json& q : c["preguntas"])
    q["solucion"] = q["respuestas"][q["correcta"].get<std::size_t>()].get<std::string>() + ".";
  return c;
}

class RankSpread : public ::testing::TestWithParam<Ranks> {};

TEST_P(RankSpread, IsRefusedWhenTheRightNumberIsTooSeldomOrTooOftenAtAnEnd) {
  const Ranks& row = GetParam();
  EXPECT_CONTENT_VERDICT(withNumbers(row.numeric, row.atEnds), row.message);
}

// The first row is the quiz as players found it: of 23 questions with numbers, the right one
// was at an end in one.
INSTANTIATE_TEST_SUITE_P(
    Table, RankSpread,
    ::testing::Values(
        Ranks{"almost_never_at_an_end", 23, 1,
              "preguntas.json: preguntas: of the 23 questions whose answers are numbers, 1 (4%) "
              "have the right one as the smallest or the largest; it must be 10 to 13 of 23, so "
              "that a player cannot just leave out the ends (in the middle: preguntas[1], "
              "preguntas[2], "},
        Ranks{"one_fewer_than_forty_percent", 10, 3,
              "preguntas.json: preguntas: of the 10 questions whose answers are numbers, 3 (30%) "
              "have the right one as the smallest or the largest; it must be 4 to 6 of 10"},
        Ranks{"one_more_than_sixty_percent", 10, 7,
              "preguntas.json: preguntas: of the 10 questions whose answers are numbers, 7 (70%) "
              "have the right one as the smallest or the largest; it must be 4 to 6 of 10, so "
              "that a player cannot just leave out the ends (at an end: preguntas[0], "},
        Ranks{"five_are_enough_to_judge", 5, 0,
              "preguntas.json: preguntas: of the 5 questions whose answers are numbers, 0 (0%)"},
        Ranks{"forty_percent_is_within", 10, 4, ""}, Ranks{"sixty_percent_is_within", 10, 6, ""},
        Ranks{"four_are_too_few_to_judge", 4, 0, ""}, Ranks{"no_numbers_at_all", 0, 0, ""}),
    testing_support::caseName<Ranks>);

TEST(Fairness, TheSpreadReadsAsOneLineForAuthors) {
  content::Spread s;
  s.rightAt = {{{5, 6, 7, 7}, {6, 6, 6, 7}, {7, 6, 6, 6}, {6, 7, 6, 6}, {6, 6, 7, 6}}};
  s.numeric = 21;
  s.atAnEnd = 10;
  EXPECT_EQ(content::describeSpread(s),
            "right answer by place (respuestas[0]/[1]/[2]/[3]): principiante 5/6/7/7, normal "
            "6/6/6/7, difícil 7/6/6/6, muy difícil 6/7/6/6, fanático 6/6/7/6; of 21 questions "
            "with numbers, 10 (48%) have the right one at an end");
}

// Within its share in every level, each place is within it over the whole quiz too: 20–30%
// of 125.
TEST(ShippedContent, NeitherThePlaceNorTheRankOfTheRightAnswerTellsAnything) {
  const content::Spread s = content::spreadOf(testing_support::shippedQuiz());
  std::array<int, 4> overall{};
  for (int level = 0; level < 5; ++level)
    for (std::size_t place = 0; place < 4; ++place) {
      const int n = s.rightAt[static_cast<std::size_t>(level)][place];
      EXPECT_GE(n, 5) << "level " << level + 1 << " place " << place;
      EXPECT_LE(n, 7) << "level " << level + 1 << " place " << place;
      overall[place] += n;
    }
  for (int n : overall) {
    EXPECT_GE(n, 25);
    EXPECT_LE(n, 37);
  }
  EXPECT_GE(s.numeric, 15) << "the quiz asks for enough numbers to judge";
  EXPECT_GE(s.atAnEnd * 100, s.numeric * 40);
  EXPECT_LE(s.atAnEnd * 100, s.numeric * 60);
}

}  // namespace
