#include "assets/generator/Giveaways.h"

#include <algorithm>
#include <string_view>

namespace content {

namespace {

bool hasBrackets(const std::string& s) {
  for (std::string_view mark : {"(", ")", "[", "]", "{", "}", "\"", "«", "»", "“", "”"})
    if (s.find(mark) != std::string::npos) return true;
  return false;
}

// Spanish articles, and the English one of names such as "The Beatles". A word only: "Elefante"
// and "Lasaña" do not start with one.
bool startsWithArticle(const std::string& s) {
  const std::size_t end = s.find(' ');
  if (end == std::string::npos) return false;
  std::string word = s.substr(0, end);
  for (char& c : word)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::string_view article :
       {"el", "la", "lo", "los", "las", "un", "una", "unos", "unas", "the"})
    if (word == article) return true;
  return false;
}

// Whether the right answer alone has the mark.
template <class Mark>
bool onlyTheRightOne(const Question& p, Mark mark) {
  for (std::size_t k = 0; k < p.respuestas.size(); ++k)
    if (mark(p.respuestas[k]) != (static_cast<int>(k) == p.correcta)) return false;
  return true;
}

}  // namespace

std::optional<std::string> giveaway(const Question& p) {
  const std::size_t right = static_cast<std::size_t>(p.correcta);
  if (onlyTheRightOne(p, hasBrackets))
    return "the right answer is the only one with brackets or quotation marks; write the others "
           "the same way or none of them";
  if (onlyTheRightOne(p, startsWithArticle))
    return "the right answer is the only one that starts with an article; write the others the "
           "same way or none of them";
  const std::size_t length = codePoints(p.respuestas[right]);
  std::size_t longestOther = 0;
  for (std::size_t k = 0; k < p.respuestas.size(); ++k)
    if (k != right) longestOther = std::max(longestOther, codePoints(p.respuestas[k]));
  if (length > longestOther + kMarginCharacters &&
      length * 100 > longestOther * (100 + kMarginPercent))
    return "the right answer is " + std::to_string(length) + " characters long and the longest " +
           "other one " + std::to_string(longestOther) +
           "; a player can pick it by its length alone";
  return std::nullopt;
}

}  // namespace content
