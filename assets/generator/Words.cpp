#include "assets/generator/Words.h"

#include <string_view>

namespace content {

namespace {

// The texts reaching the checks are valid UTF-8 (the character check runs first and refuses
// anything malformed), but these functions take any string: a bad byte reads as U+FFFD and
// one byte long, so nothing is read past the end.
std::u32string decode(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t length = b < 0x80             ? 1
                         : (b & 0xE0) == 0xC0 ? 2
                         : (b & 0xF0) == 0xE0 ? 3
                         : (b & 0xF8) == 0xF0 ? 4
                                              : 0;
    char32_t c = length == 1 ? b : length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    bool good = length != 0 && i + length <= s.size();
    for (std::size_t k = 1; good && k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      good = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!good) {
      out.push_back(0xFFFD);
      ++i;
    } else {
      out.push_back(c);
      i += length;
    }
  }
  return out;
}

// Latin-1's letters U+00C0 to U+00FF without their accents, lowercased; '*' keeps the
// character as it is (×, ÷, and letters such as Æ or ß that have no one-letter base).
constexpr std::string_view kLatin1Base =
    "aaaaaa*ceeeeiiiidnooooo*ouuuuy**aaaaaa*ceeeeiiiidnooooo*ouuuuy*y";

char32_t fold(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  if (c >= 0xC0 && c <= 0xFF && kLatin1Base[c - 0xC0] != '*')
    return static_cast<char32_t>(kLatin1Base[c - 0xC0]);
  if (c >= 0x391 && c <= 0x3A9) return c + 0x20;  // Greek capitals
  return c;
}

bool isWordCharacter(char32_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  if (c == 0xB2 || c == 0xB3 || c == 0xB9) return true;  // ², ³, ¹
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  if (c >= 0x370 && c <= 0x3FF) return true;    // Greek
  if (c >= 0x1E00 && c <= 0x1EFF) return true;  // Latin Extended Additional
  return c >= 0x2070 && c <= 0x209F;            // superscripts and subscripts
}

std::string encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::vector<Word> wordsOf(const std::string& utf8) {
  std::vector<Word> words;
  std::u32string written;
  const auto close = [&] {
    if (written.empty()) return;
    std::u32string key;
    for (char32_t c : written) key.push_back(fold(c));
    words.push_back({encode(written), key});
    written.clear();
  };
  for (char32_t c : decode(utf8)) {
    if (isWordCharacter(c))
      written.push_back(c);
    else
      close();
  }
  close();
  return words;
}

std::u32string folded(const std::string& utf8) {
  std::u32string out = decode(utf8);
  for (char32_t& c : out) c = fold(c);
  return out;
}

bool holdsAtWordStart(const std::string& text, const std::string& part) {
  const std::u32string t = folded(text);
  const std::u32string p = folded(part);
  if (p.empty()) return true;
  const bool partStartsAWord = isWordCharacter(p.front());
  for (std::size_t at = t.find(p); at != std::u32string::npos; at = t.find(p, at + 1))
    if (!partStartsAWord || at == 0 || !isWordCharacter(t[at - 1])) return true;
  return false;
}

}  // namespace content
