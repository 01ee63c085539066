// Where the right answers sit over the whole quiz. A player who has noticed that the last
// answer is right more often than not, or that among four numbers the right one is seldom the
// smallest or the largest, scores without knowing anything; each question can look fair and
// the quiz still teach that. So the content check counts, level by level, how often each of
// the four places holds the right answer, and, over the questions whose answers are numbers,
// how often the right one is the smallest or the largest, and refuses the quiz when either
// tells a player something.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "assets/generator/Content.h"

namespace content {

// Each place holds the right answer in 20–30% of a level's questions: 5 to 7 of 25, against
// the 6.25 of chance. Over the quiz it then holds it in 25 to 35 of 125, inside the same share.
inline constexpr int kLeastPlacePercent = 20;
inline constexpr int kMostPlacePercent = 30;

// Of the questions with four numbers for answers, 40–60% have the right one at an end (the
// smallest or the largest): chance gives half.
inline constexpr int kLeastEndPercent = 40;
inline constexpr int kMostEndPercent = 60;
// Below this many such questions a share means little (one of three is already 33%), and the
// count is not judged.
inline constexpr int kLeastNumericQuestions = 5;

struct Spread {
  std::array<std::array<int, 4>, 5> rightAt{};  // [level][place]: questions with the right
                                                // answer at respuestas[place]
  int numeric = 0;                              // questions whose four answers are numbers
  int atAnEnd = 0;  // of those, the right answer is the smallest or the largest
};

Spread spreadOf(const Quiz& quiz);

// The spread as one line for authors, whether or not it passes: "right answer by place
// (respuestas[0]/[1]/[2]/[3]): principiante 6/6/6/7, normal …; of 21 questions with numbers,
// 10 (48%) have the right one at an end".
std::string describeSpread(const Spread& spread);

// What is wrong with the spread of `quiz`, as "KEY: message" for the error line; nothing when
// it tells a player nothing.
std::optional<std::string> unfairSpread(const Quiz& quiz);

}  // namespace content
