// Strings of JSON text, accepted and decoded exactly as nlohmann::json does.
#include <array>

#include "host/JsonLexer.h"

namespace host::json::lexer {

namespace {

// Bytes that stand for themselves inside a string: printable ASCII but the quote and the
// backslash. Control characters must be escaped; bytes from 0x80 start UTF-8 sequences.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
  return plain;
}();

unsigned char byte(const char* p) {
  return static_cast<unsigned char>(*p);
}

// The length of the UTF-8 sequence at `p`, whose first byte is at least 0x80, or 0 when it is
// ill-formed: overlong forms, surrogates and code points above U+10FFFF are refused, as
// nlohmann refuses them.
std::ptrdiff_t sequence(const char* p, const char* end) {
  const unsigned char c = byte(p);
  unsigned char low = 0x80;  // the range of the second byte
  unsigned char high = 0xBF;
  std::ptrdiff_t n = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (end - p < n || byte(p + 1) < low || byte(p + 1) > high) return 0;
  for (std::ptrdiff_t k = 2; k < n; ++k)
    if (byte(p + k) < 0x80 || byte(p + k) > 0xBF) return 0;
  return n;
}

// Four hex digits after "\u", or -1.
int hex4(const char*& p, const char* end) {
  if (end - p < 4) return -1;
  int value = 0;
  for (int k = 0; k < 4; ++k, ++p) {
    const char c = *p;
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return -1;
    }
    value = value * 16 + digit;
  }
  return value;
}

void appendUtf8(std::string& s, int codePoint) {
  const auto c = static_cast<unsigned>(codePoint);
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// `p` is just past "\u": one code point, a surrogate pair written as two escapes.
bool unicodeEscape(const char*& p, const char* end, std::string& s) {
  int codePoint = hex4(p, end);
  if (codePoint < 0) return false;
  if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) return false;  // a low half alone
  if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
    if (end - p < 2 || p[0] != '\\' || p[1] != 'u') return false;
    p += 2;
    const int low = hex4(p, end);
    if (low < 0xDC00 || low > 0xDFFF) return false;
    codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
  }
  appendUtf8(s, codePoint);
  return true;
}

// The rest of a string from its first backslash at `p`; `start` is just past the opening quote.
bool unescape(const char* start, const char*& p, const char* end,
              std::deque<std::string>& unescaped, std::string_view& out) {
  std::string& s = unescaped.emplace_back(start, p);
  while (p != end) {
    const unsigned char c = byte(p);
    if (kPlain[c]) {
      s += static_cast<char>(c);
      ++p;
    } else if (c == '"') {
      ++p;
      out = s;
      return true;
    } else if (c == '\\') {
      if (++p == end) return false;
      switch (*p++) {
        case '"':
          s += '"';
          break;
        case '\\':
          s += '\\';
          break;
        case '/':
          s += '/';
          break;
        case 'b':
          s += '\b';
          break;
        case 'f':
          s += '\f';
          break;
        case 'n':
          s += '\n';
          break;
        case 'r':
          s += '\r';
          break;
        case 't':
          s += '\t';
          break;
        case 'u':
          if (!unicodeEscape(p, end, s)) return false;
          break;
        default:
          return false;
      }
    } else {
      const std::ptrdiff_t n = c < 0x80 ? 0 : sequence(p, end);
      if (n == 0) return false;
      s.append(p, static_cast<std::size_t>(n));
      p += n;
    }
  }
  return false;
}

}  // namespace

bool string(const char*& p, const char* end, std::deque<std::string>& unescaped,
            std::string_view& out) {
  const char* start = p;
  while (p != end) {
    const unsigned char c = byte(p);
    if (kPlain[c]) {
      ++p;
    } else if (c == '"') {
      out = std::string_view(start, static_cast<std::size_t>(p - start));
      ++p;
      return true;
    } else if (c == '\\') {
      return unescape(start, p, end, unescaped, out);
    } else {
      const std::ptrdiff_t n = c < 0x80 ? 0 : sequence(p, end);
      if (n == 0) return false;
      p += n;
    }
  }
  return false;
}

}  // namespace host::json::lexer
