#include "assets/generator/Fairness.h"

#include <algorithm>
#include <string_view>

#include "assets/generator/Giveaways.h"
#include "game/progress/Preguntas.h"

namespace content {

namespace {

constexpr std::array<std::string_view, 5> kLevels{"principiante", "normal", "difícil",
                                                  "muy difícil", "fanático"};

std::string percent(int part, int whole) {
  return std::to_string(whole == 0 ? 0 : (part * 100 + whole / 2) / whole) + "%";
}

// Whether `part` of `whole` lies within [least, most] percent, counted without rounding.
bool within(int part, int whole, int least, int most) {
  return part * 100 >= whole * least && part * 100 <= whole * most;
}

// The least and the most counts of `whole` within the share, for the messages.
std::string bounds(int whole, int least, int most) {
  const int low = (whole * least + 99) / 100;
  const int high = whole * most / 100;
  return std::to_string(low) + " to " + std::to_string(high) + " of " + std::to_string(whole);
}

std::string key(int n) {
  return "preguntas[" + std::to_string(n) + "]";
}

// For a question whose four answers are numbers, whether the right one is the smallest or the
// largest of them; nothing for any other question.
std::optional<bool> rightAtAnEnd(const Question& p) {
  std::array<double, 4> values{};
  for (std::size_t k = 0; k < 4; ++k) {
    const auto v = numberIn(p.respuestas[k]);
    if (!v) return std::nullopt;
    values[k] = *v;
  }
  const double right = values[static_cast<std::size_t>(p.correcta)];
  return right == *std::min_element(values.begin(), values.end()) ||
         right == *std::max_element(values.begin(), values.end());
}

}  // namespace

Spread spreadOf(const Quiz& quiz) {
  Spread s;
  for (std::size_t i = 0; i < quiz.preguntas.size(); ++i) {
    const Question& p = quiz.preguntas[i];
    const int level = juegoquiz::bandaDe(static_cast<int>(i) + 1);
    if (level >= 0 && level < 5)
      ++s.rightAt[static_cast<std::size_t>(level)][static_cast<std::size_t>(p.correcta)];
    if (const auto end = rightAtAnEnd(p)) {
      ++s.numeric;
      s.atAnEnd += *end;
    }
  }
  return s;
}

std::string describeSpread(const Spread& spread) {
  std::string line = "right answer by place (respuestas[0]/[1]/[2]/[3]): ";
  for (std::size_t level = 0; level < 5; ++level) {
    line += (level ? ", " : "") + std::string(kLevels[level]) + " ";
    for (std::size_t place = 0; place < 4; ++place)
      line += (place ? "/" : "") + std::to_string(spread.rightAt[level][place]);
  }
  return line + "; of " + std::to_string(spread.numeric) + " questions with numbers, " +
         std::to_string(spread.atAnEnd) + " (" + percent(spread.atAnEnd, spread.numeric) +
         ") have the right one at an end";
}

std::optional<std::string> unfairSpread(const Quiz& quiz) {
  const Spread s = spreadOf(quiz);
  const int perLevel = juegoquiz::kPorBanda;
  for (int level = 0; level < 5; ++level) {
    const auto& at = s.rightAt[static_cast<std::size_t>(level)];
    for (std::size_t place = 0; place < 4; ++place) {
      if (within(at[place], perLevel, kLeastPlacePercent, kMostPlacePercent)) continue;
      const int first = level * perLevel;
      std::string counts;
      for (std::size_t k = 0; k < 4; ++k)
        counts += (k ? ", " : "") + std::string("respuestas[") + std::to_string(k) + "] " +
                  std::to_string(at[k]);
      return key(first) + " to " + key(first + perLevel - 1) + " (" +
             std::string(kLevels[static_cast<std::size_t>(level)]) + "): the right answer is " +
             "respuestas[" + std::to_string(place) + "] in " + std::to_string(at[place]) + " of " +
             std::to_string(perLevel) + " questions (" + percent(at[place], perLevel) +
             "); each place must hold it in " +
             bounds(perLevel, kLeastPlacePercent, kMostPlacePercent) +
             ", so that where it sits tells nothing (" + counts + ")";
    }
  }
  if (s.numeric >= kLeastNumericQuestions &&
      !within(s.atAnEnd, s.numeric, kLeastEndPercent, kMostEndPercent)) {
    // Name the questions to change: the middle ones when too few are at an end, and the
    // reverse.
    const bool tooFew = s.atAnEnd * 100 < s.numeric * kLeastEndPercent;
    std::string which;
    for (std::size_t i = 0; i < quiz.preguntas.size(); ++i) {
      const auto end = rightAtAnEnd(quiz.preguntas[i]);
      if (end && *end != tooFew) which += (which.empty() ? "" : ", ") + key(static_cast<int>(i));
    }
    return "preguntas: of the " + std::to_string(s.numeric) +
           " questions whose answers are numbers, " + std::to_string(s.atAnEnd) + " (" +
           percent(s.atAnEnd, s.numeric) +
           ") have the right one as the smallest or the largest; it must be " +
           bounds(s.numeric, kLeastEndPercent, kMostEndPercent) +
           ", so that a player cannot just leave out the ends (" +
           (tooFew ? "in the middle: " : "at an end: ") + which + ")";
  }
  return std::nullopt;
}

}  // namespace content
