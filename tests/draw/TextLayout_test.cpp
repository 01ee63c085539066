// Text layout against the game's earlier text path: every label of the scene, at both output
// sizes, breaks into the same lines, measures the same widths and makes a block of the same
// size; centred lines start where they did. The table (data/line_breaks.json) was read back
// from that path's own pixels; its "about" says how.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "draw/TextBitmaps.h"
#include "draw/TextLayout.h"
#include "tests/draw/TestFonts.h"
#include "tests/support/CaseName.h"

namespace draw_tests {
namespace {

using host::Align;

nlohmann::json golden() {
  std::ifstream in(std::string(JUEGOQUIZ_DRAW_TEST_DATA) + "/line_breaks.json");
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str());
}

std::vector<std::string> linesOf(std::string_view text, const draw::TextLayout& layout) {
  std::vector<std::string> out;
  for (const draw::TextLine& l : layout.lines)
    out.emplace_back(text.substr(l.begin, l.end - l.begin));
  return out;
}

// First column with ink in each line's band of a rasterised block.
std::vector<int> firstInk(const draw::Font& font, int size, std::string_view text,
                          const draw::TextLayout& layout) {
  draw::AlphaBitmap bitmap;
  draw::rasteriseText(font, size, text, layout, bitmap);
  const draw::FontMetrics m = font.metrics(size);
  std::vector<int> out;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    int first = -1;
    // Above the baseline and below the top rows, where no neighbouring line reaches.
    const int top = static_cast<int>(i) * m.lineSkip;
    for (int x = 0; x < bitmap.width && first < 0; ++x)
      for (int y = top + 2; y < std::min(top + m.ascent, bitmap.height); ++y)
        if (bitmap.alpha[static_cast<std::size_t>(y * bitmap.width + x)] > 0) {
          first = x;
          break;
        }
    out.push_back(first);
  }
  return out;
}

TEST(TextLayout, EveryLabelOfTheGameBreaksAsItDidBefore) {
  const nlohmann::json table = golden();
  ASSERT_GT(table["rows"].size(), 2000u);
  int multiLine = 0;
  int failures = 0;
  for (const nlohmann::json& row : table["rows"]) {
    const std::string text = row[0];
    const int size = row[1];
    const bool isBold = row[2];
    const int wrap = row[3];
    const draw::Font& font = isBold ? bold() : regular();
    const std::string what = "\"" + text + "\" at " + std::to_string(size) + " px" +
                             (isBold ? " bold" : "") + ", wrap " + std::to_string(wrap);
    const draw::TextLayout left = draw::layOutText(font, size, text, wrap, Align::Left);
    const std::vector<std::string> lines = row[6];
    multiLine += lines.size() > 1;
    const auto check = [&](bool ok, const std::string& why) {
      if (!ok && ++failures <= 10) ADD_FAILURE() << what << ": " << why;
    };
    check(linesOf(text, left) == lines, "other line breaks");
    if (left.lines.size() != lines.size()) continue;
    check(left.width == row[4], "block width " + std::to_string(left.width));
    check(left.height == row[5], "block height " + std::to_string(left.height));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const draw::TextLayout alone = draw::layOutText(font, size, lines[i], 0, Align::Left);
      check(alone.width == row[7][i],
            "line " + std::to_string(i) + " measures " + std::to_string(alone.width) + " px");
    }
    const draw::TextLayout centred = draw::layOutText(font, size, text, wrap, Align::Center);
    const std::vector<int> ink = firstInk(font, size, text, centred);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Ink edges may move by a pixel or two: the glyphs are not hinted as the old ones were
      // (a bold J or ¿ starting a line sits two pixels left of where it did).
      const int was = row[8][i];
      check(std::abs(ink[i] - was) <= 2, "line " + std::to_string(i) + " centred ink at " +
                                             std::to_string(ink[i]) + ", was " +
                                             std::to_string(was));
    }
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(multiLine, 400) << "the table must hold the wrapped questions";
}

// The rules the table cannot show, each on a made-up text.
struct Rule {
  const char* name;
  const char* text;
  int wrap;  // in widths of "0" at 20 px
  Align align;
  std::vector<std::string> lines;
};

const Rule kRules[] = {
    {"newline_always_ends_a_line", "uno\ndos", 40, Align::Left, {"uno", "dos"}},
    {"empty_line_between_newlines", "uno\n\ndos", 40, Align::Left, {"uno", "", "dos"}},
    {"no_wrap_breaks_only_at_newlines",
     "una frase larga de verdad\nfin",
     0,
     Align::Left,
     {"una frase larga de verdad", "fin"}},
    {"the_rest_fitting_whole_is_not_cut", "uno dos", 40, Align::Right, {"uno dos"}},
    {"bad_utf8_lays_out_as_replacement", "a\xC3 b", 40, Align::Center, {"a\xC3 b"}},
};

class TextRules : public ::testing::TestWithParam<Rule> {};

TEST_P(TextRules, BreakLinesAsTheGameAlwaysHas) {
  const Rule& r = GetParam();
  const draw::Font& font = regular();
  const int zero = font.glyph('0', 20).advance;
  const draw::TextLayout layout = draw::layOutText(font, 20, r.text, r.wrap * zero, r.align);
  EXPECT_EQ(linesOf(r.text, layout), r.lines);
  const draw::FontMetrics m = font.metrics(20);
  EXPECT_EQ(layout.height,
            std::max(m.height, m.lineSkip) + m.lineSkip * static_cast<int>(r.lines.size() - 1));
  for (std::size_t i = 0; i < layout.lines.size(); ++i)
    EXPECT_EQ(layout.lines[i].baseline, static_cast<int>(i) * m.lineSkip + m.ascent);
}

INSTANTIATE_TEST_SUITE_P(Draw, TextRules, ::testing::ValuesIn(kRules),
                         testing_support::caseName<Rule>);

struct AlignCase {
  const char* name;
  Align align;
};

class TextAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlign, LinesSitInTheBlockAsTheirAlignmentSays) {
  const draw::Font& font = regular();
  const std::string text = "una línea larga y otra";
  const int wrap = 150;
  const draw::TextLayout l = draw::layOutText(font, 20, text, wrap, GetParam().align);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.width, wrap);
  for (const draw::TextLine& line : l.lines) {
    const int room = wrap - line.width;
    ASSERT_GE(room, 0);
    switch (GetParam().align) {
      case Align::Left:
        EXPECT_LE(line.x, 1);
        break;
      case Align::Center:
        EXPECT_NEAR(line.x, room / 2, 1);
        break;
      case Align::Right:
        EXPECT_NEAR(line.x, room, 1);
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Draw, TextAlign,
                         ::testing::Values(AlignCase{"Left", Align::Left},
                                           AlignCase{"Center", Align::Center},
                                           AlignCase{"Right", Align::Right}),
                         testing_support::caseName<AlignCase>);

TEST(TextLayout, AWordEndingRightAtTheEdgeStillMovesToTheNextLine) {
  // The line takes the characters that fit and gives back everything after its last space,
  // even a word that fitted to its last letter: so the game's text has always wrapped.
  const draw::Font& font = regular();
  const int edge = draw::layOutText(font, 20, "uno dos", 0, Align::Left).width;
  const std::string text = "uno dos tres";
  EXPECT_EQ(linesOf(text, draw::layOutText(font, 20, text, edge, Align::Left)),
            (std::vector<std::string>{"uno", "dos tres"}));
  EXPECT_EQ(linesOf(text, draw::layOutText(font, 20, text, edge - 1, Align::Left)),
            (std::vector<std::string>{"uno", "dos", "tres"}));
}

TEST(TextLayout, AWordWiderThanTheLineIsCutInsideIt) {
  const std::string word = "Pneumonoultramicroscópico";
  const int wrap = 64;
  const draw::TextLayout l = draw::layOutText(regular(), 20, word, wrap, Align::Left);
  ASSERT_GT(l.lines.size(), 2u);
  std::string joined;
  for (const draw::TextLine& line : l.lines) {
    EXPECT_LE(line.width, wrap);
    EXPECT_LT(line.begin, line.end) << "no empty pieces";
    joined += word.substr(line.begin, line.end - line.begin);
  }
  EXPECT_EQ(joined, word) << "nothing lost, nothing split inside a character";
}

TEST(TextLayout, ASingleLeftAlignedLineIsOnlyAsWideAsItself) {
  const draw::TextLayout left = draw::layOutText(regular(), 20, "Hola", 400, Align::Left);
  const draw::TextLayout centred = draw::layOutText(regular(), 20, "Hola", 400, Align::Center);
  EXPECT_LT(left.width, 100);
  EXPECT_EQ(centred.width, 400);
}

TEST(TextLayout, NothingToLayOut) {
  EXPECT_TRUE(draw::layOutText(regular(), 20, "", 100, Align::Left).lines.empty());
  EXPECT_TRUE(draw::layOutText(regular(), 0, "Hola", 100, Align::Left).lines.empty());
  EXPECT_TRUE(draw::layOutText(regular(), -3, "Hola", 100, Align::Left).lines.empty());
}

// Every character the game may show draws ink, in both faces, at the smallest size the
// game uses.
TEST(TextRaster, EverySpanishLetterAndSignHasInk) {
  const std::u8string letters = u8"áéíóúÁÉÍÓÚñÑüÜ¿¡«»€°ºª—…";
  const std::string text(letters.begin(), letters.end());
  for (const draw::Font* font : {&regular(), &bold()}) {
    for (std::size_t at = 0; at < text.size();) {
      std::size_t n = 1;
      while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
      const std::string one = text.substr(at, n);
      at += n;
      const draw::TextLayout l = draw::layOutText(*font, 17, one, 100, Align::Left);
      draw::AlphaBitmap bitmap;
      draw::rasteriseText(*font, 17, one, l, bitmap);
      int ink = 0;
      for (std::uint8_t a : bitmap.alpha) ink += a > 128;
      EXPECT_GT(ink, 3) << font->name() << " " << one;
    }
  }
}

}  // namespace
}  // namespace draw_tests
