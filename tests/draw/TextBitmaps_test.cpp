// The text bitmap cache: one render per distinct run, reused across frames under the same id;
// bounded by entries and bytes with the least recently used run evicted first and its id
// released once; nothing a frame was handed is evicted before the frame is drawn.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "draw/TextBitmaps.h"
#include "tests/draw/TestFonts.h"

namespace draw_tests {
namespace {

using draw::TextBitmaps;
using draw::TextKey;

// The key is built from a view, so the string behind the text must live until the lookup is done.
TextKey key(std::string_view text, int size = 20) {
  return {text, size, false, 200, host::Align::Center};
}

TEST(TextBitmaps, TheSameRunIsRenderedOnceAndKeepsItsId) {
  TextBitmaps cache(gameFonts());
  const std::string frameOne = "¿Cuántas patas tiene una araña?";
  const draw::AlphaBitmap* first = cache.get(key(frameOne));
  ASSERT_NE(first, nullptr);
  const draw::BitmapId id = first->id;
  EXPECT_NE(id, 0u);
  EXPECT_GT(first->width, 0);
  EXPECT_GT(first->height, 0);
  // One alpha byte per pixel, with no padding between rows.
  EXPECT_EQ(first->alpha.size(), static_cast<std::size_t>(first->width * first->height));
  // A later frame asks with a key of its own, built from a different string object.
  for (int frame = 0; frame < 100; ++frame) {
    // Starting a frame lets go of what the last one was handed, so the entry has to survive on the
    // cache's own limits.
    cache.beginFrame();
    const std::string again = frameOne;
    const draw::AlphaBitmap* b = cache.get(key(again));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->id, id);
  }
  // 101 lookups with equal text made one render.
  EXPECT_EQ(cache.renders(), 1u);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_TRUE(cache.takeReleased().empty());
}

TEST(TextBitmaps, KeepOnlyTheInkInItsPlaceInTheBlock) {
  TextBitmaps cache(gameFonts());
  const std::string text = "¿Cuál es el río\nmás largo?";
  const TextKey k{text, 27, false, 300, host::Align::Center};
  const draw::AlphaBitmap* ink = cache.get(k);
  ASSERT_NE(ink, nullptr);
  draw::AlphaBitmap block;
  // The reference is the whole block, drawn without the cache from the same size, wrap width and
  // alignment, so the two can be compared pixel by pixel.
  draw::rasteriseText(regular(), 27, text, draw::layOutText(regular(), 27, text, 300, k.align),
                      block);
  EXPECT_EQ(ink->blockWidth, block.width);
  EXPECT_EQ(ink->blockHeight, block.height);
  EXPECT_LT(ink->width * ink->height, block.width * block.height * 3 / 4) << "margins dropped";
  int differ = 0;
  for (int y = 0; y < block.height; ++y)
    for (int x = 0; x < block.width; ++x) {
      // The kept box starts at (ink->x, ink->y) in the block: with ink->x at 40, block column 45
      // is column 5 of the box. Pixels outside the box count as 0, so any ink lost in trimming
      // shows up as a difference.
      const int bx = x - ink->x;
      const int by = y - ink->y;
      const bool inside = bx >= 0 && by >= 0 && bx < ink->width && by < ink->height;
      const int kept = inside ? ink->alpha[static_cast<std::size_t>(by * ink->width + bx)] : 0;
      differ += kept != block.alpha[static_cast<std::size_t>(y * block.width + x)];
    }
  EXPECT_EQ(differ, 0) << "the same pixels, without the empty margins";
  // Ink touches every edge of the kept box.
  auto rowInk = [&](int y) {
    int n = 0;
    for (int x = 0; x < ink->width; ++x)
      n += ink->alpha[static_cast<std::size_t>(y * ink->width + x)];
    return n;
  };
  EXPECT_GT(rowInk(0), 0);
  EXPECT_GT(rowInk(ink->height - 1), 0);
  EXPECT_EQ(cache.get({"   ", 27, false, 300, host::Align::Center}), nullptr) << "spaces: no ink";
}

TEST(TextBitmaps, EverythingThatChangesThePixelsIsPartOfTheKey) {
  TextBitmaps cache(gameFonts());
  std::set<draw::BitmapId> ids;
  const TextKey base = key("Hola");
  ids.insert(cache.get(base)->id);
  // Each variant starts again from the base, so it differs from it in one field only. The base and
  // five variants make the six renders expected below.
  TextKey k = base;
  k.text = "Hola!";
  ids.insert(cache.get(k)->id);
  k = base;
  k.pixelSize = 21;
  ids.insert(cache.get(k)->id);
  k = base;
  k.bold = true;
  ids.insert(cache.get(k)->id);
  k = base;
  k.wrapWidth = 100;
  ids.insert(cache.get(k)->id);
  k = base;
  k.align = host::Align::Left;
  ids.insert(cache.get(k)->id);
  EXPECT_EQ(cache.renders(), 6u);
  EXPECT_EQ(ids.size(), 6u) << "every bitmap has an id of its own";
}

TEST(TextBitmaps, BoldAndLargerTextHasMoreInk) {
  TextBitmaps cache(gameFonts());
  // Adds up the alpha of every pixel. The bitmap is used without a null check, so the key must be
  // one that has ink.
  auto ink = [&](TextKey k) {
    long sum = 0;
    for (std::uint8_t a : cache.get(k)->alpha) sum += a;
    return sum;
  };
  TextKey k = key("Pregunta");
  const long plain = ink(k);
  k.bold = true;
  EXPECT_GT(ink(k), plain * 6 / 5);
  k = key("Pregunta", 40);
  // Twice the size covers about four times the area; asking for more than three leaves room for
  // the soft edges.
  EXPECT_GT(ink(k), plain * 3);
}

TEST(TextBitmaps, EvictsTheLeastRecentlyUsedBeyondItsEntryLimit) {
  // The byte limit is far out of reach, so only the entry limit can evict.
  TextBitmaps cache(gameFonts(), {.entries = 4, .bytes = 1u << 30});
  const std::string names[] = {"uno", "dos", "tres", "cuatro", "cinco", "seis"};
  for (int i = 0; i < 4; ++i) cache.get(key(names[i]));
  // Asking for the id is itself a use. These lookups go in the order the entries were made, which
  // leaves "uno" the oldest until it is asked for again.
  const draw::BitmapId dos = cache.get(key(names[1]))->id;
  const draw::BitmapId tres = cache.get(key(names[2]))->id;
  cache.get(key(names[3]));
  cache.get(key(names[0]));  // "uno" is used again: now "dos" is the oldest
  // The use order is now dos, tres, cuatro, uno. "cinco" pushes out "dos" and "seis" pushes out
  // "tres", which is the order the released ids must come in.
  cache.get(key(names[4]));
  cache.get(key(names[5]));
  EXPECT_EQ(cache.size(), 4u);
  EXPECT_EQ(cache.takeReleased(), (std::vector<draw::BitmapId>{dos, tres}));
  EXPECT_TRUE(cache.takeReleased().empty()) << "each id is released once";
  const auto renders = cache.renders();
  cache.get(key(names[0]));  // kept
  cache.get(key(names[5]));  // kept
  EXPECT_EQ(cache.renders(), renders);
  const draw::AlphaBitmap* again = cache.get(key(names[1]));  // evicted first: made again
  EXPECT_EQ(cache.renders(), renders + 1);
  EXPECT_NE(again->id, dos) << "a new bitmap never reuses an old id";
  EXPECT_EQ(cache.size(), 4u);
}

TEST(TextBitmaps, StaysUnderItsByteLimit) {
  const std::size_t limit = 50 * 1024;
  // 200 short runs cannot reach 1000 entries, so here only the bytes can evict.
  TextBitmaps cache(gameFonts(), {.entries = 1000, .bytes = limit});
  for (int i = 0; i < 200; ++i) {
    // The number makes each text distinct, so every pass renders a new bitmap.
    const std::string text = "Respuesta número " + std::to_string(i);
    ASSERT_NE(cache.get(key(text, 28)), nullptr);
    EXPECT_LE(cache.bytes(), limit);
  }
  EXPECT_LT(cache.size(), 200u);
  EXPECT_GT(cache.size(), 1u);
  // Each of the 200 bitmaps is either still held or has had its id released, so the two counts add
  // up to 200.
  EXPECT_EQ(cache.takeReleased().size(), 200u - cache.size());
}

TEST(TextBitmaps, AFrameKeepsEveryBitmapItWasHandedUntilItIsDrawn) {
  // Room for two entries, while the frame below asks for four.
  TextBitmaps cache(gameFonts(), {.entries = 2, .bytes = 1u << 30});
  cache.beginFrame();
  std::vector<const draw::AlphaBitmap*> handed;
  const std::string names[] = {"uno", "dos", "tres", "cuatro"};
  for (const std::string& n : names) handed.push_back(cache.get(key(n)));
  // Over its limit for this frame, but every pointer still reads its own bitmap.
  EXPECT_EQ(cache.size(), 4u);
  // An id released now could belong to a bitmap the frame has yet to draw.
  EXPECT_TRUE(cache.takeReleased().empty());
  std::set<draw::BitmapId> ids;
  // Reads through the pointers after all four lookups: had a later one reused an earlier bitmap's
  // place, two ids would be equal.
  for (const draw::AlphaBitmap* b : handed) ids.insert(b->id);
  EXPECT_EQ(ids.size(), 4u);
  cache.beginFrame();  // the frame was drawn: back within the limit
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.takeReleased().size(), 2u);
}

TEST(TextBitmaps, NothingToDrawGivesNoBitmap) {
  TextBitmaps cache(gameFonts());
  // Empty text and size 0 are turned away before any rendering, so the render count stays at 0.
  EXPECT_EQ(cache.get(key("")), nullptr);
  EXPECT_EQ(cache.get(key("Hola", 0)), nullptr);
  EXPECT_EQ(cache.renders(), 0u);
}

TEST(Font, BytesThatAreNotAFontAreOneClearError) {
  // No bytes at all, a long run of one value, and 16 bytes that break off right after "head". All
  // must end in the same message, which carries the name given to the constructor.
  for (const std::vector<unsigned char>& bytes :
       {std::vector<unsigned char>{}, std::vector<unsigned char>(1000, 0x41),
        std::vector<unsigned char>{0, 1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 'h', 'e', 'a', 'd'}}) {
    try {
      draw::Font font(bytes, "broken.ttf");
      // Reached only if the constructor did not throw.
      FAIL() << "accepted " << bytes.size() << " bytes";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "broken.ttf is not a TrueType font");
    }
  }
  // A real face cut short is refused too, not read past its end.
  std::vector<unsigned char> cut = fontBytes("DejaVuSans.ttf");
  // The start of the file is genuine, so a look at the first bytes alone would not reject it.
  cut.resize(200);
  EXPECT_THROW(draw::Font(cut, "cut.ttf"), std::runtime_error);
}

TEST(Font, MetricsAreWholePixelsAsTheGameAlwaysHadThem) {
  // DejaVu Sans: ascender 1901, descender -483, 2048 units per em.
  const draw::FontMetrics m = regular().metrics(27);
  // At 27 px the ascender is 1901 * 27 / 2048 = 25.06 and the descender -6.37; both round up, to
  // 26 and -6, and the height is 26 + 6 = 32.
  EXPECT_EQ(m.ascent, 26);
  EXPECT_EQ(m.descent, -6);
  EXPECT_EQ(m.height, 32);
  EXPECT_EQ(m.lineSkip, 32);
  EXPECT_TRUE(regular().hasGlyph(U'ñ'));
  EXPECT_FALSE(regular().hasGlyph(U'\U0001F34E'));
}

}  // namespace
}  // namespace draw_tests
