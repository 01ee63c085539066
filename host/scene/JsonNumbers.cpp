// Numbers and the literals true, false and null. A number's digits are gathered eight at a
// time into one 64-bit integer; most numbers of a scene (coordinates, and colours written as
// the doubles of floats) are then one exact multiplication or division away from their value,
// and the rest are read by the standard library, which rounds correctly.
#include <algorithm>
#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "host/Echo.h"
#include "host/scene/JsonParser.h"

namespace host::scene {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether the eight bytes of `w` are all ASCII digits.
bool eightDigits(std::uint64_t w) {
  return ((w & 0xF0F0F0F0F0F0F0F0ull) |
          (((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) == 0x3333333333333333ull;
}

// The value of eight ASCII digits loaded little-endian (the first digit in the lowest byte).
std::uint64_t eightDigitsValue(std::uint64_t w) {
  w -= 0x3030303030303030ull;
  w = w * 10 + (w >> 8);  // pairs of digits
  w = (((w & 0x000000FF000000FFull) * 0x000F424000000064ull) +
       (((w >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
      32;
  return w & 0xFFFFFFFFull;
}

// Past the digits at `p`, added to `value` as decimal digits. The value wraps beyond 19
// digits; the caller counts them and then reads the number otherwise.
const char* digits(const char* p, const char* end, std::uint64_t& value) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if (!eightDigits(w)) break;
      value = value * 100000000 + eightDigitsValue(w);
      p += 8;
    }
  }
  for (; p != end && isDigit(*p); ++p) value = value * 10 + static_cast<unsigned>(*p - '0');
  return p;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// `mantissa` * 10^exponent into `out` when both factors are exact doubles, so that one
// rounding gives the correctly rounded value; false when they are not.
bool exactly(std::uint64_t mantissa, long long exponent, double& out) {
  if (mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
  // Trailing zeros of a fraction ("540.0") first, which spares the division.
  while (exponent < 0 && mantissa % 10 == 0) {
    mantissa /= 10;
    ++exponent;
  }
  const auto d = static_cast<double>(mantissa);
  out = exponent < 0 ? d / kPowersOfTen[-exponent] : d * kPowersOfTen[exponent];
  return true;
}

// A number that the exact path cannot take, read by the standard library: from_chars where
// the library has it for doubles, else strtod, which reads the decimal point of the current
// locale, so the text is given that one. A number too small for a double reads as the
// nearest one or as 0, and one too large as infinity.
double readByLibrary(std::string_view token) {
#if defined(__cpp_lib_to_chars)
  double d = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), d);
  if (error == std::errc() && end == token.data() + token.size()) return d;
#endif
  std::string copy(token);
  const char point = *std::localeconv()->decimal_point;
  if (point != '.') std::replace(copy.begin(), copy.end(), '.', point);
  return std::strtod(copy.c_str(), nullptr);
}

// The integer written at [p, end) if it fits 64 bits.
bool exactInteger(const char* p, const char* end, std::uint64_t& value) {
  value = 0;
  for (; p != end; ++p) {
    const auto d = static_cast<unsigned>(*p - '0');
    if (value > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return false;
    value = value * 10 + d;
  }
  return true;
}

}  // namespace

void JsonParser::literal(std::string_view word, JsonType type, bool value) {
  if (static_cast<std::size_t>(end_ - p_) < word.size() ||
      std::memcmp(p_, word.data(), word.size()) != 0) {
    // Point at the first character that differs.
    const char* at = p_;
    for (std::size_t i = 0; at != end_ && i < word.size() && *at == word[i]; ++i) ++at;
    fail(at, unexpected(at) + "; expected " + std::string(word));
  }
  p_ += word.size();
  push(type).bool_ = value;
}

void JsonParser::number() {
  // A local cursor: the compiler would otherwise store p_ back after every digit.
  const char* p = p_;
  const char* const start = p;
  const bool negative = *p == '-';
  if (negative) ++p;
  if (p == end_ || !isDigit(*p)) fail(p, unexpected(p) + "; expected a digit");
  const char* const whole = p;
  std::uint64_t mantissa = 0;  // every digit, exact while there are at most 19
  if (*p == '0') {
    ++p;
    if (p != end_ && isDigit(*p)) fail(p, "a number may not start with 0 and another digit");
  } else {
    p = digits(p, end_, mantissa);
  }
  const char* const wholeEnd = p;
  long long exponent = 0;
  bool integer = true;
  if (p != end_ && *p == '.') {
    integer = false;
    const char* const fraction = ++p;
    if (p == end_ || !isDigit(*p))
      fail(p, unexpected(p) + "; expected a digit after the decimal point");
    p = digits(p, end_, mantissa);
    exponent = -(p - fraction);
  }
  const std::ptrdiff_t written = (p - whole) - (integer ? 0 : 1);  // digits, without the point
  if (p != end_ && (*p == 'e' || *p == 'E')) {
    integer = false;
    ++p;
    bool minus = false;
    if (p != end_ && (*p == '+' || *p == '-')) minus = *p++ == '-';
    if (p == end_ || !isDigit(*p)) fail(p, unexpected(p) + "; expected a digit in the exponent");
    long long e = 0;
    for (; p != end_ && isDigit(*p); ++p) e = std::min(e * 10 + (*p - '0'), 1000000000LL);
    exponent += minus ? -e : e;
  }
  p_ = p;
  if (integer) {
    std::uint64_t magnitude = mantissa;
    const bool fits = written <= 19 || exactInteger(whole, wholeEnd, magnitude);
    if (fits && pushInteger(negative, magnitude)) return;
  }
  double d;
  if (written <= 19 && mantissa == 0) {
    d = 0;
  } else if (written > 19 || !exactly(mantissa, exponent, d)) {
    d = std::fabs(readByLibrary(std::string_view(start, static_cast<std::size_t>(p - start))));
    if (!std::isfinite(d)) beyondDouble(start, p);
  }
  push(JsonType::Float).float_ = negative ? -d : d;
}

bool JsonParser::pushInteger(bool negative, std::uint64_t magnitude) {
  constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
  if (!negative) {
    push(JsonType::Unsigned).unsigned_ = magnitude;
    return true;
  }
  if (magnitude > kSignBit) return false;
  push(JsonType::Integer).integer_ = magnitude == kSignBit
                                         ? std::numeric_limits<std::int64_t>::min()
                                         : -static_cast<std::int64_t>(magnitude);
  return true;
}

void JsonParser::beyondDouble(const char* start, const char* stop) const {
  fail(start, "number " + echo(std::string_view(start, static_cast<std::size_t>(stop - start))) +
                  " is beyond the range of a double");
}

}  // namespace host::scene
