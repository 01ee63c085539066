// Words as a reader matches them, for the checks that compare an answer with the question and
// the hint: "Río", "rio" and "RÍO" are one word to a player, so letters are compared without
// case and without accents.
#pragma once

#include <string>
#include <vector>

namespace content {

struct Word {
  std::string written;  // as in the text, for messages
  std::u32string key;   // lowercased, accents dropped: what is compared
};

// The words of `utf8`: runs of letters and digits (accented letters, Greek, sub- and
// superscripts included, so that "H₂O" is one word), split at spaces and punctuation.
std::vector<Word> wordsOf(const std::string& utf8);

// Every character of `utf8`, lowercased and without accents.
std::u32string folded(const std::string& utf8);

// Whether `text` holds `part` starting at the beginning of one of its words, compared as
// folded. The end is left free, so that a plural or a unit after a number still counts: "ohmios"
// holds "Ohmio", "8 bits" holds "8", but "1989" does not hold "8".
bool holdsAtWordStart(const std::string& text, const std::string& part);

}  // namespace content
