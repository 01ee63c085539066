// Numbers in every form JSON allows: read again from their first character when the loop's
// short form (JsonParser.cpp) does not take them. Integers keep 64 bits; other numbers take
// one exact operation when their digits allow it, and the standard library otherwise, which
// rounds correctly.
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "host/Echo.h"
#include "host/json/JsonParser.h"
#include "host/json/JsonScan.h"

namespace host::json {

namespace {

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

void JsonParser::generalNumber(const char*& p) {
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
  if (integer) {
    std::uint64_t magnitude = mantissa;
    const bool fits = written <= 19 || exactInteger(whole, wholeEnd, magnitude);
    if (fits && pushInteger(negative, magnitude)) return;
  }
  double d;
  if (written <= 19 && mantissa == 0) {
    d = 0;
  } else if (written > 19 || !exactly(mantissa, exponent, d)) {
    d = libraryNumber(start, whole, p);
  }
  push(JsonType::Float).float_ = negative ? -d : d;
}

double JsonParser::libraryNumber(const char* token, const char* digits, const char* stop) const {
  const double d = readByLibrary(std::string_view(digits, static_cast<std::size_t>(stop - digits)));
  if (!std::isfinite(d)) beyondDouble(token, stop);
  return d;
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

}  // namespace host::json
