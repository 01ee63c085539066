// Byte-level scanning for the JSON reader: whitespace, the plain runs of strings, digits.
// Inline, so that the reader's loop runs through a compact text with a few instructions per
// token. Sixteen bytes at a time where SSE2 is there, eight (in a 64-bit word) elsewhere.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host::json {

// A byte above the space is never whitespace: most bytes are told apart by one comparison.
inline bool isSpace(char c) {
  return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\n' || c == '\r' || c == '\t');
}

inline const char* skipSpace(const char* p, const char* end) {
  while (p != end && isSpace(*p)) ++p;
  return p;
}

inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether any of the eight bytes of `w` ends or interrupts the plain run of a string: a
// quote, a backslash, a control character, DEL or a byte of a multi-byte character.
inline bool interrupts(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highs = 0x8080808080808080ull;
  const auto zeroIn = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
  return ((zeroIn(w ^ (ones * '"')) | zeroIn(w ^ (ones * '\\')) | zeroIn(w ^ (ones * 0x7F)) |
           ((w - ones * 0x20) & ~w) | w) &
          highs) != 0;
}

// Past the plain run of a string that starts at `p`: to the first byte that interrupts it, or
// to within a few bytes of the end.
inline const char* plainRun(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i del = _mm_set1_epi8(0x7F);
  const __m128i space = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Signed: bytes from 0x80 up are negative, so "less than a space" takes them too.
    const __m128i stop =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                     _mm_or_si128(_mm_cmpeq_epi8(v, del), _mm_cmplt_epi8(v, space)));
    const int mask = _mm_movemask_epi8(stop);
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (end - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if (interrupts(w)) break;
    p += 8;
  }
  return p;
}

// How many of the eight bytes of `w`, loaded little-endian, are digits before the first
// that is not. Each byte is mapped so that a digit, and only a digit, becomes 0x33; a carry
// out of a byte reaches only bytes after it, which no longer count.
inline unsigned leadingDigits(std::uint64_t w) {
  const std::uint64_t marks =
      ((w & 0xF0F0F0F0F0F0F0F0ull) | (((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ^
      0x3333333333333333ull;
  return marks == 0 ? 8 : static_cast<unsigned>(__builtin_ctzll(marks)) >> 3;
}

// The value of the first `n` (1 to 8) digits of `w`: shifted to the top, the bytes below
// them read as leading zeros. Subtracting '0' borrows only into bytes after the digits.
inline std::uint64_t digitsValue(std::uint64_t w, unsigned n) {
  w = (w - 0x3030303030303030ull) << (8 * (8 - n));
  w = w * 10 + (w >> 8);  // pairs of digits
  w = (((w & 0x000000FF000000FFull) * 0x000F424000000064ull) +
       (((w >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
      32;
  return w & 0xFFFFFFFFull;
}

inline constexpr std::uint64_t kIntegerPowersOfTen[] = {1,      10,      100,      1000,     10000,
                                                        100000, 1000000, 10000000, 100000000};

// Past the digits at `p`, added to `value` as decimal digits. The value wraps beyond 19
// digits; the caller counts them and then reads the number otherwise.
inline const char* digits(const char* p, const char* end, std::uint64_t& value) {
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      const unsigned n = leadingDigits(w);
      if (n == 0) return p;
      value = value * kIntegerPowersOfTen[n] + digitsValue(w, n);
      p += n;
      if (n < 8) return p;
    }
  }
  for (; p != end && isDigit(*p); ++p) value = value * 10 + static_cast<unsigned>(*p - '0');
  return p;
}

inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// `mantissa` * 10^exponent into `out` when both factors are exact doubles, so that one
// rounding gives the correctly rounded value; false when they are not. No loop strips the
// trailing zeros of "540.0" first: its branch costs more than the division, whose wait the
// processor spends on the next tokens.
inline bool exactly(std::uint64_t mantissa, long long exponent, double& out) {
  if (mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
  const auto d = static_cast<double>(mantissa);
  out = exponent < 0 ? d / kPowersOfTen[-exponent] : d * kPowersOfTen[exponent];
  return true;
}

// Length of the well-formed UTF-8 sequence of two to four bytes at `p`, or 0.
std::size_t utf8Length(const char* p, const char* end);

}  // namespace host::json
