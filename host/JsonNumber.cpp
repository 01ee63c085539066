// Numbers of JSON text, read as nlohmann::json reads them: the JSON grammar exactly, integers
// kept as integers while they fit 64 bits, everything else a correctly rounded double.
#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "host/JsonLexer.h"

namespace host::json::lexer {

namespace {

bool isDigit(const char* p, const char* end) {
  return p != end && *p >= '0' && *p <= '9';
}

const char* skipDigits(const char* p, const char* end) {
  while (isDigit(p, end)) ++p;
  return p;
}

// A number as written, sign, digits and exponent apart.
struct Parts {
  bool negative = false;
  const char* integer = nullptr;  // the digits before the point
  const char* integerEnd = nullptr;
  const char* fraction = nullptr;  // after the point; empty when there is none
  const char* fractionEnd = nullptr;
  bool exponentNegative = false;
  const char* exponent = nullptr;  // the exponent's digits; empty when there is none
  const char* exponentEnd = nullptr;
};

// An integer without fraction or exponent, while it fits 64 bits, unsigned unless negative.
bool integer(const Parts& n, Number& out) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t magnitude = 0;
  for (const char* d = n.integer; d != n.integerEnd; ++d) {
    const auto digit = static_cast<std::uint64_t>(*d - '0');
    if (magnitude > (kMax - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (!n.negative) {
    out.type = Type::Unsigned;
    out.unsignedInteger = magnitude;
    return true;
  }
  constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;  // of INT64_MIN
  if (magnitude > kMinMagnitude) return false;
  out.type = Type::Integer;
  out.integer = magnitude == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                                           : -static_cast<std::int64_t>(magnitude);
  return true;
}

// Clinger's fast path: digits worth less than 2^53 and a power of ten up to 10^22 are both
// exact doubles, and one multiplication or division of them is correctly rounded, so it gives
// the double that from_chars and strtod give. Most numbers of a scene (0.5, 540.0, 1e-3) take
// it, at a fraction of their cost.
bool exactDouble(const Parts& n, double& out) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kMaxPower = 22;
  const std::ptrdiff_t fractionDigits = n.fractionEnd - n.fraction;
  if ((n.integerEnd - n.integer) + fractionDigits > 19) return false;  // may not fit 64 bits
  std::uint64_t digits = 0;
  for (const char* d = n.integer; d != n.integerEnd; ++d) digits = digits * 10 + (*d - '0');
  for (const char* d = n.fraction; d != n.fractionEnd; ++d) digits = digits * 10 + (*d - '0');
  if (digits > std::uint64_t{1} << 53) return false;
  std::ptrdiff_t exponent = 0;
  for (const char* d = n.exponent; d != n.exponentEnd && exponent <= 1000; ++d)
    exponent = exponent * 10 + (*d - '0');
  exponent = (n.exponentNegative ? -exponent : exponent) - fractionDigits;
  if (exponent < -kMaxPower || exponent > kMaxPower) return false;
  double value = static_cast<double>(digits);
  value = exponent < 0 ? value / kPowers[-exponent] : value * kPowers[exponent];
  out = n.negative ? -value : value;
  return true;
}

double toDouble(const char* first, const char* last) {
  double value = 0;
  const auto [stop, fault] = std::from_chars(first, last, value);
  if (fault == std::errc() && stop == last) return value;
  // Beyond the range of a double, where from_chars gives nothing: nlohmann takes what strtod
  // makes of it (infinity, refused by the caller, or zero), so strtod decides here too. Like
  // nlohmann, it writes the decimal point of the locale in force.
  std::string token(first, last);
  if (const char point = *std::localeconv()->decimal_point; point != '.')
    std::replace(token.begin(), token.end(), '.', point);
  return std::strtod(token.c_str(), nullptr);
}

}  // namespace

bool number(const char*& p, const char* end, Number& out) {
  const char* start = p;
  Parts n;
  n.negative = *p == '-';
  if (n.negative) ++p;
  n.integer = p;
  if (p != end && *p == '0') {
    ++p;
  } else if (isDigit(p, end)) {
    p = skipDigits(p, end);
  } else {
    return false;
  }
  n.integerEnd = p;
  n.fraction = n.fractionEnd = n.exponent = n.exponentEnd = p;
  if (p != end && *p == '.') {
    if (!isDigit(++p, end)) return false;
    n.fraction = p;
    n.fractionEnd = n.exponent = n.exponentEnd = p = skipDigits(p, end);
  }
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) n.exponentNegative = *p++ == '-';
    if (!isDigit(p, end)) return false;
    n.exponent = p;
    n.exponentEnd = p = skipDigits(p, end);
  }

  if (n.fraction == n.fractionEnd && n.exponent == n.exponentEnd && integer(n, out)) return true;
  out.type = Type::Float;
  if (!exactDouble(n, out.real)) out.real = toDouble(start, p);
  return std::isfinite(out.real);
}

}  // namespace host::json::lexer
