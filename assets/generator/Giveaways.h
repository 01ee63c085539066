// Answers that give themselves away. A player who does not know the answer must not be able
// to find it by its shape: the right answer alone much longer than the others, alone in
// brackets or quotation marks, or alone starting with an article. The content check refuses
// each of these on every scene generation.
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

}  // namespace content
