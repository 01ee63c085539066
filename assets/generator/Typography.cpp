/*
 * Walks UTF-8 text one code point at a time and looks each up in the kDrawable ranges, so bad
 * encoding and unsupported characters end in the same report. The hyphen check reads raw bytes
 * instead, since it compares ASCII only.
 */
#include "assets/generator/Typography.h"

#include <cstdio>

namespace content {

namespace {

// Decodes one code point at `i` and moves `i` past it; anything malformed (a stray
// continuation byte, a cut or overlong sequence, a surrogate) is U+FFFD and one byte long.
char32_t next(const std::string& s, std::size_t& i) {
  constexpr char32_t kBad = 0xFFFD;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  std::size_t length = 0;
  char32_t c = 0;
  // Smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  char32_t least = 0;
  if (b < 0x80) {
    ++i;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    length = 2, c = b & 0x1F, least = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3, c = b & 0x0F, least = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    length = 4, c = b & 0x07, least = 0x10000;
  } else {
    ++i;
    return kBad;
  }
  // Must precede the loop, which reads up to length - 1 bytes past `i`.
  if (i + length > s.size()) {
    ++i;
    return kBad;
  }
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kBad;
    }
    // Each continuation byte adds six bits: C3 B1 gives 3 << 6 | 0x31 = 0xF1, "ñ".
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kBad;
  }
  i += length;
  return c;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool drawable(char32_t c) {
  for (const Range& r : kDrawable)
    if (c >= r.first && c <= r.last) return true;
  return false;
}

std::optional<char32_t> firstUndrawable(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = next(utf8, i);
    // U+FFFD lies in no kDrawable range, so malformed input stops here too.
    if (!drawable(c)) return c;
  }
  return std::nullopt;
}

bool negativeWithHyphen(const std::string& text) {
  // Written as i + 1 because size() - 1 would wrap around on empty text.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '-' || !isDigit(text[i + 1])) continue;
    if (i == 0 || text[i - 1] == ' ' || text[i - 1] == '(' || text[i - 1] == '[') return true;
  }
  return false;
}

std::string codePointName(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

}  // namespace content
