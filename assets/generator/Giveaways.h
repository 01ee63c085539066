// Answers that give themselves away. A player who does not know the answer must not be able
// to find it by its shape: the right answer alone much longer than the others, alone in
// brackets or quotation marks, or alone starting with an article; nor by the question's own
// words, nor by the one answer of another kind among the four. The content check refuses each
// of these on every scene generation.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "assets/generator/Content.h"

namespace content {

// The right answer gives itself away by its length when it is longer than every other answer
// by more than both margins. Both, so that short answers ("Au" against "W") and long ones
// ("Fosa de las Marianas" against "Fosa de Tonga") are judged alike: five characters more
// than a four-letter word is a lot, and a little against a twenty-letter name. The margins
// catch the giveaways players noticed ("Alemania Occidental" against "Brasil", "Dióxido de
// carbono" against "Nitrógeno") and leave the ordinary spread of names alone.
inline constexpr std::size_t kMarginCharacters = 4;
inline constexpr std::size_t kMarginPercent = 40;

// Why the right answer of `p` stands out, as the end of an error line; nothing when it does
// not stand out.
std::optional<std::string> giveaway(const Question& p);

// A word of the right answer that the question itself holds, which a player can match without
// knowing anything: "¿Qué río pasa por Londres?" against "Río Támesis", "Rin", "Sena". Words of
// three letters or more count, compared without case or accents, and not the little words of
// names ("del", "las", "van"); a word that every other answer has too points to none of them.
// A single letter that points to a name (an «M» on a cap) is beyond a word check; authors read
// for it.
struct Echo {
  std::string word;  // as the answer writes it
};
std::optional<Echo> echoedInQuestion(const Question& p);

// An answer of another kind than the rest, which a player can rule in or out by its form
// alone: a number among words (or a word among numbers), or, where the question asks for a
// chemical symbol, letters that are no element's symbol ("Or" beside "Au" and "Ag").
struct Unlike {
  std::size_t answer;  // index into respuestas
  std::string reason;  // the end of an error line
};
std::optional<Unlike> unlikeAnswer(const Question& p);

// The number an answer states, with its unit after it or none ("1492", "42,195 km",
// "−273,15 °C", "180°", "12 000"): the digits may be grouped by thousands with a space or a
// point, the decimals follow a comma, and nothing after the number may hold another digit
// ("3-2" and "Apolo 11" are no numbers).
std::optional<double> numberIn(const std::string& answer);

}  // namespace content
