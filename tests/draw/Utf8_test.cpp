// Any bytes decode without reading past the end: malformed sequences are U+FFFD, one byte
// each, so the next character is read from the next byte.
#include <gtest/gtest.h>

#include "draw/Utf8.h"
#include "tests/support/CaseName.h"

namespace draw_tests {
namespace {

struct Bytes {
  const char* name;
  std::string_view text;
  char32_t code;
  std::size_t length;
};

const Bytes kBytes[] = {
    {"ascii", "a", 'a', 1},
    {"two_bytes", "\xC3\xB1", 0xF1, 2},
    {"three_bytes", "\xE2\x82\xAC", 0x20AC, 3},
    {"four_bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
    {"cut_sequence", "\xC3", 0xFFFD, 1},
    {"cut_three", "\xE2\x82", 0xFFFD, 1},
    {"stray_continuation", "\x80z", 0xFFFD, 1},
    {"overlong_slash", "\xC0\xAF", 0xFFFD, 1},
    {"overlong_three", "\xE0\x80\xAF", 0xFFFD, 1},
    {"surrogate", "\xED\xA0\x80", 0xFFFD, 1},
    {"beyond_unicode", "\xF4\x90\x80\x80", 0xFFFD, 1},
    {"bad_second_byte", "\xC3(", 0xFFFD, 1},
};

class Utf8 : public ::testing::TestWithParam<Bytes> {};

TEST_P(Utf8, DecodesOrReplaces) {
  const draw::Decoded d = draw::decodeUtf8(GetParam().text, 0);
  EXPECT_EQ(d.code, GetParam().code);
  EXPECT_EQ(d.length, GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Draw, Utf8, ::testing::ValuesIn(kBytes), testing_support::caseName<Bytes>);

}  // namespace
}  // namespace draw_tests
