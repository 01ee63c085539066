#include "assets/generator/Giveaways.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "assets/generator/Words.h"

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

// Short words that names and titles share whatever they name; three letters long, so the
// length alone does not leave them out.
bool littleWord(const std::u32string& w) {
  for (std::u32string_view little :
       {U"del", U"las", U"los", U"una", U"uno", U"unos", U"unas", U"con", U"por", U"para",
        U"que", U"sin", U"sus", U"the", U"and", U"van",  U"von",  U"der", U"les", U"des"})
    if (w == little) return true;
  return false;
}

bool hasWord(const std::vector<Word>& words, const std::u32string& key) {
  return std::any_of(words.begin(), words.end(), [&](const Word& w) { return w.key == key; });
}

// The 118 elements' symbols.
constexpr std::array<std::string_view, 118> kElementSymbols{
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",
    "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh",
    "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re",
    "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db",
    "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

// A capital and at most one small letter, as every symbol is written.
bool shapedLikeASymbol(const std::string& s) {
  if (s.empty() || s.size() > 2 || s[0] < 'A' || s[0] > 'Z') return false;
  return s.size() == 1 || (s[1] >= 'a' && s[1] <= 'z');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of a thousands separator at `i`: a space, a no-break space, a narrow no-break
// space or a point; 0 when there is none.
std::size_t separatorAt(const std::string& s, std::size_t i) {
  for (std::string_view mark : {" ", ".", "\u00A0", "\u202F"})
    if (s.compare(i, mark.size(), mark) == 0) return mark.size();
  return 0;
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

std::optional<Echo> echoedInQuestion(const Question& p) {
  const std::vector<Word> question = wordsOf(p.texto);
  const std::size_t right = static_cast<std::size_t>(p.correcta);
  for (const Word& w : wordsOf(p.respuestas[right])) {
    if (w.key.size() < 3 || littleWord(w.key) || !hasWord(question, w.key)) continue;
    bool everyOther = true;
    for (std::size_t k = 0; k < p.respuestas.size(); ++k)
      if (k != right) everyOther = everyOther && hasWord(wordsOf(p.respuestas[k]), w.key);
    if (!everyOther) return Echo{w.written};
  }
  return std::nullopt;
}

std::optional<Unlike> unlikeAnswer(const Question& p) {
  std::size_t numbers = 0;
  for (const std::string& a : p.respuestas) numbers += numberIn(a).has_value();
  if (numbers != 0 && numbers != p.respuestas.size()) {
    // Name the answer of the smaller kind; with two of each, the first of the kind the first
    // answer is not.
    const bool oddIsNumber =
        numbers * 2 < p.respuestas.size() ||
        (numbers * 2 == p.respuestas.size() && !numberIn(p.respuestas[0]).has_value());
    for (std::size_t k = 0; k < p.respuestas.size(); ++k)
      if (numberIn(p.respuestas[k]).has_value() == oddIsNumber)
        return Unlike{k, oddIsNumber ? "is a number among answers that are not; write all four "
                                       "as numbers or none of them"
                                     : "is not a number among answers that are; write all four "
                                       "as numbers or none of them"};
  }
  const std::vector<Word> question = wordsOf(p.texto);
  const bool asksForASymbol = hasWord(question, U"simbolo") || hasWord(question, U"simbolos");
  if (asksForASymbol && std::all_of(p.respuestas.begin(), p.respuestas.end(), shapedLikeASymbol))
    for (std::size_t k = 0; k < p.respuestas.size(); ++k)
      if (std::find(kElementSymbols.begin(), kElementSymbols.end(), p.respuestas[k]) ==
          kElementSymbols.end())
        return Unlike{k,
                      "is no chemical element's symbol; among real symbols a made-up one "
                      "gives itself away"};
  return std::nullopt;
}

std::optional<double> numberIn(const std::string& answer) {
  std::size_t i = 0;
  const std::string_view minus = "\u2212";
  const bool negative = answer.compare(0, minus.size(), minus) == 0;
  if (negative) i = minus.size();
  if (i >= answer.size() || !isDigit(answer[i])) return std::nullopt;
  double value = 0;
  for (; i < answer.size() && isDigit(answer[i]); ++i) value = value * 10 + (answer[i] - '0');
  // Groups of exactly three digits after a separator; "1 2" is not twelve.
  for (;;) {
    const std::size_t sep = separatorAt(answer, i);
    const std::size_t at = i + sep;
    if (sep == 0 || at + 3 > answer.size() || !isDigit(answer[at]) || !isDigit(answer[at + 1]) ||
        !isDigit(answer[at + 2]) || (at + 3 < answer.size() && isDigit(answer[at + 3])))
      break;
    for (std::size_t k = at; k < at + 3; ++k) value = value * 10 + (answer[k] - '0');
    i = at + 3;
  }
  if (i + 1 < answer.size() && answer[i] == ',' && isDigit(answer[i + 1])) {
    double place = 0.1;
    for (++i; i < answer.size() && isDigit(answer[i]); ++i, place /= 10)
      value += (answer[i] - '0') * place;
  }
  for (; i < answer.size(); ++i)
    if (isDigit(answer[i])) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace content
