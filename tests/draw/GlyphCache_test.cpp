// The glyph cache: a text composed from cached glyphs has the very pixels of one rasterised
// glyph by glyph; a new label of known glyphs rasterises nothing; the cache stays within its
// limits, and a glyph evicted and made again is the same.
#include <gtest/gtest.h>

#include <string>

#include "draw/GlyphCache.h"
#include "draw/TextBitmaps.h"
#include "tests/draw/TestFonts.h"
#include "tests/support/CaseName.h"

namespace draw_tests {
namespace {

struct Row {
  const char* name;
  const char* text;
  int size;
  bool bold;
  int wrap;
  host::Align align;
};
using testing_support::PrintTo;

const Row rows[] = {
    {"question_wrapped_centred", "¿Cuál es el río más largo del mundo y en qué continente está?",
     27, false, 300, host::Align::Center},
    {"bold_title", "Selecciona la dificultad", 40, true, 500, host::Align::Center},
    {"every_spanish_mark", "ÁÉÍÓÚÜÑ áéíóúüñ ¿¡«»—…", 22, false, 0, host::Align::Left},
    {"overlapping_pairs", "fjord ffi Tj ÅV", 53, false, 0, host::Align::Right},
    {"small_digits", "101 102 103 104 125", 13, false, 40, host::Align::Center},
    {"lines_and_missing_glyph", "uno\ndos\n\U0001F34E tres", 17, true, 0, host::Align::Center},
};

long inkSum(const draw::AlphaBitmap& b) {
  long n = 0;
  for (std::uint8_t a : b.alpha) n += a;
  return n;
}

class ComposedText : public testing::TestWithParam<Row> {};

TEST_P(ComposedText, HasThePixelsOfGlyphByGlyphRasterising) {
  const Row& r = GetParam();
  const draw::Font& font = r.bold ? bold() : regular();
  const draw::TextLayout layout = draw::layOutText(font, r.size, r.text, r.wrap, r.align);
  draw::GlyphCache glyphs;
  const draw::TextLayout cachedLayout =
      draw::layOutText(font, r.size, r.text, r.wrap, r.align, &glyphs);
  ASSERT_EQ(cachedLayout.width, layout.width);
  ASSERT_EQ(cachedLayout.height, layout.height);
  ASSERT_EQ(cachedLayout.lines.size(), layout.lines.size());
  draw::AlphaBitmap direct;
  draw::AlphaBitmap composed;
  draw::rasteriseText(font, r.size, r.text, layout, direct);
  // Twice through the same cache: the second time every glyph is a copy.
  draw::rasteriseText(font, r.size, r.text, layout, composed, &glyphs);
  const auto made = glyphs.renders();
  draw::rasteriseText(font, r.size, r.text, layout, composed, &glyphs);
  EXPECT_EQ(glyphs.renders(), made);
  ASSERT_EQ(composed.alpha.size(), direct.alpha.size());
  EXPECT_GT(inkSum(direct), 0);
  EXPECT_TRUE(composed.alpha == direct.alpha);

  // The bitmap cache composes straight into the ink's box: the same pixels in the same place.
  draw::TextBitmaps bitmaps(gameFonts());
  const draw::AlphaBitmap* ink = bitmaps.get({r.text, r.size, r.bold, r.wrap, r.align});
  ASSERT_NE(ink, nullptr);
  EXPECT_EQ(ink->blockWidth, direct.width);
  EXPECT_EQ(ink->blockHeight, direct.height);
  long differ = 0;
  long kept = 0;
  for (int y = 0; y < direct.height; ++y)
    for (int x = 0; x < direct.width; ++x) {
      const int bx = x - ink->x;
      const int by = y - ink->y;
      const bool inside = bx >= 0 && by >= 0 && bx < ink->width && by < ink->height;
      const int a = inside ? ink->alpha[static_cast<std::size_t>(by * ink->width + bx)] : 0;
      differ += a != direct.alpha[static_cast<std::size_t>(y * direct.width + x)];
      kept += a;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(kept, inkSum(direct));
}

INSTANTIATE_TEST_SUITE_P(Texts, ComposedText, testing::ValuesIn(rows),
                         testing_support::caseName<Row>);

TEST(GlyphCache, ANewLabelOfKnownGlyphsRasterisesNone) {
  draw::TextBitmaps cache(gameFonts());
  const draw::TextKey first{"¿Cuántas patas tiene una araña?", 27, false, 400, host::Align::Center};
  ASSERT_NE(cache.get(first), nullptr);
  const auto glyphs = cache.glyphs().renders();
  EXPECT_LE(glyphs, 20u) << "one per distinct character, not per character";
  // The same letters in another order: a new bitmap, no new glyph.
  const draw::TextKey second{"¿Cuántas arañas tiene una pata?", 27, false, 400,
                             host::Align::Center};
  ASSERT_NE(cache.get(second), nullptr);
  EXPECT_EQ(cache.renders(), 2u);
  EXPECT_EQ(cache.glyphs().renders(), glyphs);
  // Another size or face is a glyph of its own.
  ASSERT_NE(cache.get({"a", 28, false, 400, host::Align::Center}), nullptr);
  ASSERT_NE(cache.get({"a", 27, true, 400, host::Align::Center}), nullptr);
  EXPECT_EQ(cache.glyphs().renders(), glyphs + 2);
}

TEST(GlyphCache, StaysWithinItsLimitsAndRemakesWhatItDropped) {
  const draw::GlyphCache::Limits limits{.entries = 40, .bytes = 16 * 1024};
  draw::GlyphCache cache(limits);
  const draw::CachedGlyph firstA = cache.get(regular(), 40, U'A');
  for (char32_t c = U'!'; c < U'~'; ++c) {
    cache.get(regular(), 40, c);
    EXPECT_LE(cache.size(), limits.entries);
    EXPECT_LE(cache.bytes(), limits.bytes);
  }
  const auto made = cache.renders();
  const draw::CachedGlyph& again = cache.get(regular(), 40, U'A');
  EXPECT_EQ(cache.renders(), made + 1) << "'A' was the oldest: evicted, made again";
  EXPECT_EQ(again.coverage, firstA.coverage);
  EXPECT_EQ(again.glyph.advance, firstA.glyph.advance);
  // A glyph larger than every limit is still handed out whole.
  draw::GlyphCache tiny({.entries = 1, .bytes = 1});
  const draw::CachedGlyph& big = tiny.get(regular(), 200, U'W');
  EXPECT_FALSE(big.coverage.empty());
  EXPECT_EQ(tiny.size(), 1u);
}

}  // namespace
}  // namespace draw_tests
