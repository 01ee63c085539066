/*
 * Checks how host::echo puts arbitrary bytes in quotes: quotes, backslashes, control bytes and
 * bytes that are not UTF-8 come out escaped, and a text over the limit is cut with the left-out
 * bytes counted. The table rows feed one parameterized test, and a separate test gives a huge text
 * to the default limit.
 */
#include "host/Echo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Row {
  const char* name;
  std::string input;
  // Counted in bytes of input. In "añb" a limit of 2 falls inside the ñ, so just the a stays and 3
  // bytes are counted as left out.
  std::size_t limit;
  std::string shown;
};

const Row kRows[] = {
    {"plain", "Boton", 80, "\"Boton\""},
    {"quotes_and_backslashes", "a\"b\\c", 80, "\"a\\\"b\\\\c\""},
    {"line_breaks_and_tabs", "a\nb\rc\td", 80, "\"a\\nb\\rc\\td\""},
    {"nul_vt_and_del", std::string("a\0b\vc\x7f", 6), 80, "\"a\\x00b\\x0bc\\x7f\""},
    {"spanish_text_kept", "Toca a la criatura: ¡ñ!", 80, "\"Toca a la criatura: ¡ñ!\""},
    {"bytes_that_are_not_utf8", "\xff\xc3", 80, "\"\\xff\\xc3\""},
    {"overlong_form_refused", "\xc0\xaf", 80, "\"\\xc0\\xaf\""},
    {"surrogate_refused", "\xed\xa0\x80", 80, "\"\\xed\\xa0\\x80\""},
    {"cut_with_the_rest_counted", "abcdefgh", 3, "\"abc…\" (5 more bytes)"},
    {"cut_never_splits_a_character", "añb", 2, "\"a…\" (3 more bytes)"},
    {"exactly_at_the_limit", "abc", 3, "\"abc\""},
};

class Echo : public ::testing::TestWithParam<Row> {};

TEST_P(Echo, QuotesEscapesAndCuts) {
  EXPECT_EQ(host::echo(GetParam().input, GetParam().limit), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Table, Echo, ::testing::ValuesIn(kRows),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(EchoLimits, AHugeLineStaysShort) {
  const std::string huge(100'000'000, 'x');
  const std::string shown = host::echo(huge);
  EXPECT_LT(shown.size(), 130u);
  // 100,000,000 less 99,999,920 leaves 80 bytes kept by default.
  EXPECT_NE(shown.find("(99999920 more bytes)"), std::string::npos);
}

}  // namespace
