// The painter's frame: the letterbox's canvas and bars, then one batch per drawing call in
// the list's order, opaque shapes marked so, text bitmaps placed by their alignment on whole
// pixels, and released bitmap ids handed on.
#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <set>
#include <string>

#include "draw/Painter.h"
#include "tests/draw/TestFonts.h"
#include "tests/support/CaseName.h"

namespace draw_tests {
namespace {

using Kind = draw::Batch::Kind;

struct List {
  host::DrawList list{{540, 960}, 0, {}};
  std::deque<std::string> texts;

  host::DrawItem& image(host::Shape shape, host::Rect rect, host::Color color) {
    host::DrawItem item;
    item.shape = shape;
    item.rect = rect;
    item.color = color;
    return list.items.emplace_back(item);
  }
  host::DrawItem& text(std::string s, host::Rect rect, host::Align align,
                       host::Color color = {0, 0, 0, 1}) {
    host::DrawItem item;
    item.kind = host::DrawItem::Kind::Text;
    item.rect = rect;
    item.color = color;
    item.text = &texts.emplace_back(std::move(s));
    item.textSize = 24;
    item.align = align;
    return list.items.emplace_back(item);
  }
};

TEST(Painter, BatchesFollowTheListInOrder) {
  draw::Painter painter(gameFonts());
  List l;
  l.image(host::Shape::Rect, {0, 0, 100, 100}, {1, 0, 0, 1});
  l.image(host::Shape::Circle, {10, 10, 50, 50}, {0, 1, 0, 1});
  l.image(host::Shape::Spinner, {20, 20, 50, 50}, {0, 1, 0, 1});
  l.text("Hola", {0, 100, 200, 50}, host::Align::Center);
  l.image(host::Shape::Circle, {30, 30, 50, 50}, {0, 0, 1, 0.5f});
  l.image(host::Shape::Rect, {0, 0, 10, 10}, {0, 0, 0, 0});  // invisible: nothing
  const draw::Frame& f = painter.paint(l.list, 540, 960);
  // The rectangle; the circle as its coverage bitmap; the spinner, which turns every frame,
  // as triangles (its fading tail blended, its head not); the text; the translucent circle's
  // bitmap, tinted with its alpha.
  ASSERT_EQ(f.batches.size(), 6u);
  EXPECT_EQ(f.batches[0].kind, Kind::Rect);
  EXPECT_FALSE(f.batches[0].blend);
  EXPECT_EQ(f.batches[1].kind, Kind::Bitmap);
  EXPECT_EQ(f.batches[2].kind, Kind::Triangles);
  EXPECT_TRUE(f.batches[2].blend);
  EXPECT_EQ(f.batches[3].kind, Kind::Triangles);
  EXPECT_FALSE(f.batches[3].blend);
  EXPECT_EQ(f.batches[4].kind, Kind::Bitmap);
  EXPECT_EQ(f.batches[5].kind, Kind::Bitmap);
  ASSERT_EQ(f.bitmaps.size(), 3u);
  EXPECT_EQ(f.bitmaps[0].colour, (draw::Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(f.bitmaps[2].colour, (draw::Rgba8{0, 0, 255, 128}));
  EXPECT_EQ(f.bitmaps[0].bitmap, f.bitmaps[2].bitmap) << "the same circle elsewhere, tinted";
  for (const draw::Batch& b : f.batches) {
    if (b.kind != Kind::Triangles) continue;
    for (std::size_t i = b.begin; i < b.end; ++i) {
      ASSERT_LT(static_cast<std::size_t>(f.shapes.indices()[i]), f.shapes.vertices().size());
    }
  }
  EXPECT_EQ(f.shapes.rects()[f.batches[0].begin].colour, (draw::Rgba8{255, 0, 0, 255}));
}

// The parts of pictures: every tile of a board shares its four corner bitmaps, which stay
// the same from frame to frame; each bitmap lies where its part's geometry does.
TEST(Painter, PicturePartsShareTheirBitmapsWhereverTheyAre) {
  draw::Painter painter(gameFonts());
  List l;
  for (int i = 0; i < 20; ++i) {
    host::DrawItem& tile = l.image(
        host::Shape::RoundRect,
        {static_cast<float>(i % 5) * 100 + 10, static_cast<float>(i / 5) * 100 + 10, 84, 84},
        {1, 1, 1, 1});
    tile.radius = 12;
  }
  const draw::Frame& f = painter.paint(l.list, 1080, 1920);
  std::set<draw::BitmapId> ids;
  for (const draw::BitmapDraw& b : f.bitmaps) {
    ids.insert(b.bitmap->id);
    EXPECT_EQ(b.bitmap->width, 24);
    EXPECT_EQ(b.bitmap->height, 24);
    EXPECT_EQ(b.bitmap->alpha.size(), 24u * 24u);
  }
  EXPECT_EQ(f.bitmaps.size(), 80u);
  EXPECT_EQ(ids.size(), 4u);
  // The first tile's top-left corner: from its edge at (20, 20) on, the corner's centre at 44.
  EXPECT_EQ(f.bitmaps[0].x, 20);
  EXPECT_EQ(f.bitmaps[0].y, 20);
  const std::uint64_t rendered = painter.shapeBitmaps().renders();
  painter.paint(l.list, 1080, 1920);
  EXPECT_EQ(painter.shapeBitmaps().renders(), rendered) << "nothing rasterised again";
}

// A backdrop over the whole canvas hides what lies under it: the frame starts from it, in
// its colour, so that no renderer fills the canvas twice. A translucent one hides nothing.
TEST(Painter, AnOpaqueBackdropBecomesTheCanvasColour) {
  draw::Painter painter(gameFonts());
  List l;
  l.image(host::Shape::Circle, {10, 10, 50, 50}, {0, 1, 0, 1});
  l.image(host::Shape::Rect, {0, 0, 540, 960}, {0, 0, 1, 1});
  l.image(host::Shape::Rect, {0, 0, 100, 100}, {1, 0, 0, 1});
  const draw::Frame& f = painter.paint(l.list, 540, 960);
  EXPECT_EQ(f.background, (draw::Rgba8{0, 0, 255, 255}));
  ASSERT_EQ(f.batches.size(), 1u);
  EXPECT_EQ(f.shapes.rects()[f.batches[0].begin].colour, (draw::Rgba8{255, 0, 0, 255}));

  l.list.items[1].color.a = 0.5f;
  const draw::Frame& veiled = painter.paint(l.list, 540, 960);
  EXPECT_EQ(veiled.background, painter.style().canvas);
  EXPECT_EQ(veiled.batches.size(), 3u);
}

// The canvas is cleared only where no opaque rectangle across its width will cover it: a
// screen's header and body leave nothing to clear; a translucent band, a narrower one or a
// picture leave their rows.
TEST(Painter, TheCanvasIsClearedOnlyWhereNothingOpaqueCoversIt) {
  draw::Painter painter(gameFonts());
  List l;
  l.image(host::Shape::Rect, {0, 0, 540, 70}, {0, 0, 1, 1});
  l.image(host::Shape::Rect, {0, 100, 540, 860}, {0, 1, 0, 1});
  l.image(host::Shape::Rect, {0, 50, 540, 100}, {1, 0, 0, 0.5f});  // translucent
  l.image(host::Shape::Rect, {0, 70, 539, 30}, {1, 0, 0, 1});      // short of the right side
  l.image(host::Shape::Circle, {0, 70, 540, 30}, {1, 0, 0, 1});
  const draw::Frame& f = painter.paint(l.list, 1080, 1920);
  ASSERT_EQ(f.canvasClear.size(), 1u);
  EXPECT_EQ(f.canvasClear[0].y, 140);
  EXPECT_EQ(f.canvasClear[0].h, 60);
  EXPECT_EQ(f.canvasClear[0].x, 0);
  EXPECT_EQ(f.canvasClear[0].w, 1080);
  l.list.items[1].rect = {0, 70, 540, 890};
  EXPECT_TRUE(painter.paint(l.list, 1080, 1920).canvasClear.empty());
  const List empty;
  const draw::Frame& bare = painter.paint(empty.list, 1000, 960);
  ASSERT_EQ(bare.canvasClear.size(), 1u);
  EXPECT_EQ(bare.canvasClear[0].x, bare.canvas.x);
  EXPECT_EQ(bare.canvasClear[0].w, bare.canvas.w);
  EXPECT_EQ(bare.canvasClear[0].h, bare.canvas.h);
}

TEST(Painter, TheCanvasIsLetterboxedWithBarsAround) {
  draw::Painter painter(gameFonts());
  const List l;
  const draw::Frame& f = painter.paint(l.list, 1000, 960);
  EXPECT_EQ(f.canvas.x, 230);
  EXPECT_EQ(f.canvas.w, 540);
  EXPECT_EQ(f.canvas.h, 960);
  ASSERT_EQ(f.bars.size(), 2u) << "left and right only";
  int barPixels = 0;
  for (const draw::PixelBox& b : f.bars) barPixels += b.w * b.h;
  EXPECT_EQ(barPixels, (1000 - 540) * 960);
  EXPECT_EQ(f.background, painter.style().canvas);
  EXPECT_EQ(f.barColour, painter.style().canvas) << "nothing drawn: the bars are the canvas's";
}

// The bars above and below a tall output (a phone's notch and its home bar) carry on the
// screen's own edges: a header at the top, the body below, a veil over both; without a
// rectangle across the canvas, the canvas's colour. The canvas keeps inside the insets.
TEST(Painter, TheBarsTakeTheColoursOfTheScreensEdges) {
  struct Case {
    const char* name;
    std::vector<std::pair<host::Rect, host::Color>> rects;
    draw::Rgba8 top, bottom;
  };
  const draw::Rgba8 canvas = draw::Style{}.canvas;
  const Case cases[] = {
      {"nothing across the canvas", {{{100, 100, 200, 200}, {1, 0, 0, 1}}}, canvas, canvas},
      {"a body", {{{0, 0, 540, 960}, {0, 0, 1, 1}}}, {0, 0, 255, 255}, {0, 0, 255, 255}},
      {"a header over a body",
       {{{0, 0, 540, 960}, {0, 0, 1, 1}}, {{0, 0, 540, 70}, {0, 1, 0, 1}}},
       {0, 255, 0, 255},
       {0, 0, 255, 255}},
      {"a screen over the whole canvas hides the header",
       {{{0, 0, 540, 70}, {0, 1, 0, 1}}, {{0, 0, 540, 960}, {1, 0, 0, 1}}},
       {255, 0, 0, 255},
       {255, 0, 0, 255}},
      {"a veil darkens the bars too",
       {{{0, 0, 540, 960}, {1, 1, 1, 1}}, {{0, 0, 540, 960}, {0, 0, 0, 0.5f}}},
       {127, 127, 127, 255},
       {127, 127, 127, 255}},
  };
  for (const Case& c : cases) {
    draw::Painter painter(gameFonts());
    List l;
    l.list.items.clear();
    for (const auto& [rect, colour] : c.rects) {
      host::DrawItem item;
      item.kind = host::DrawItem::Kind::Image;
      item.shape = host::Shape::Rect;
      item.rect = rect;
      item.color = colour;
      l.list.items.push_back(item);
    }
    // 1080 x 2340 with 141 px kept at the top (a notch) and 60 at the bottom.
    const draw::Frame& f = painter.paint(l.list, 1080, 2340, {141, 0, 60, 0});
    EXPECT_GE(f.canvas.y, 141) << c.name;
    EXPECT_LE(f.canvas.y + f.canvas.h, 2340 - 60) << c.name;
    draw::Rgba8 above{}, below{};
    int covered = 0;
    for (const draw::PixelRect& b : f.barBands) {
      covered += static_cast<int>(b.w * b.h);
      if (b.y == 0) above = b.colour;
      if (b.y + b.h == 2340) below = b.colour;
    }
    EXPECT_EQ(covered, 1080 * 2340 - f.canvas.w * f.canvas.h) << c.name << ": the bars, exactly";
    EXPECT_EQ(above, c.top) << c.name;
    EXPECT_EQ(below, c.bottom) << c.name;
  }
}

struct Placed {
  const char* name;
  host::Align align;
};

class PainterText : public ::testing::TestWithParam<Placed> {};

TEST_P(PainterText, SitsInItsRectangleByItsAlignmentOnWholePixels) {
  draw::Painter painter(gameFonts());
  List l;
  const host::Rect r{40.3f, 300.6f, 300, 80};
  l.text("Pregunta", r, GetParam().align, {0.2f, 0.4f, 0.6f, 0.5f});
  // At twice the canvas size: the text is laid out for 48 px, not scaled up.
  const draw::Frame& f = painter.paint(l.list, 1080, 1920);
  ASSERT_EQ(f.bitmaps.size(), 1u);
  const draw::BitmapDraw& t = f.bitmaps[0];
  EXPECT_EQ(t.colour, (draw::Rgba8{51, 102, 153, 128}));
  // The block, whose ink the bitmap is.
  const int blockX = t.x - t.bitmap->x;
  const int blockY = t.y - t.bitmap->y;
  const int left = blockX - static_cast<int>(r.x * 2);
  const int right = static_cast<int>((r.x + r.w) * 2) - (blockX + t.bitmap->blockWidth);
  switch (GetParam().align) {
    case host::Align::Left:
      EXPECT_LE(std::abs(left), 1);
      EXPECT_LT(t.bitmap->blockWidth, 300) << "one short line is only as wide as itself";
      break;
    case host::Align::Center:
    case host::Align::Right:
      // Centred and right-aligned blocks span the rectangle; the lines align inside them.
      EXPECT_LE(std::abs(left), 1);
      EXPECT_LE(std::abs(right), 1);
      break;
  }
  EXPECT_NEAR(blockY + t.bitmap->blockHeight / 2.0, (r.y + r.h / 2) * 2, 1);
  EXPECT_GT(t.bitmap->blockHeight, 48) << "laid out at 48 px";
  EXPECT_LT(t.bitmap->blockHeight, 70);
  // Only the ink is kept: "Pregunta" at 48 px, from the cap top to the descender.
  EXPECT_LT(t.bitmap->width, 260);
  EXPECT_LT(t.bitmap->height, t.bitmap->blockHeight);
  EXPECT_GE(t.bitmap->x, 0);
  EXPECT_LE(t.bitmap->x + t.bitmap->width, t.bitmap->blockWidth);
}

INSTANTIATE_TEST_SUITE_P(Draw, PainterText,
                         ::testing::Values(Placed{"Left", host::Align::Left},
                                           Placed{"Center", host::Align::Center},
                                           Placed{"Right", host::Align::Right}),
                         testing_support::caseName<Placed>);

TEST(Painter, AFadeKeepsTheBitmapAndReleasedIdsReachTheFrame) {
  draw::Painter painter(gameFonts(), {}, {.entries = 1, .bytes = 1u << 30});
  List l;
  host::DrawItem& label = l.text("Uno", {0, 0, 200, 50}, host::Align::Center);
  const draw::BitmapId uno = painter.paint(l.list, 540, 960).bitmaps.at(0).bitmap->id;
  label.color.a = 0.3f;
  EXPECT_EQ(painter.paint(l.list, 540, 960).bitmaps.at(0).bitmap->id, uno);
  l.texts.back() = "Dos";
  const draw::Frame& f = painter.paint(l.list, 540, 960);
  EXPECT_NE(f.bitmaps.at(0).bitmap->id, uno);
  EXPECT_EQ(f.released, std::vector<draw::BitmapId>{uno}) << "for the front end to drop";
  // Two labels in one frame, over the limit of one: both stay until the frame is drawn.
  l.text("Tres", {0, 60, 200, 50}, host::Align::Center);
  const draw::Frame& both = painter.paint(l.list, 540, 960);
  ASSERT_EQ(both.bitmaps.size(), 2u);
  EXPECT_NE(both.bitmaps[0].bitmap->id, both.bitmaps[1].bitmap->id);
  EXPECT_TRUE(both.released.empty());
  const draw::BitmapId dos = both.bitmaps[0].bitmap->id;
  l.list.items.erase(l.list.items.begin());
  EXPECT_EQ(painter.paint(l.list, 540, 960).released, std::vector<draw::BitmapId>{dos});
}

TEST(Painter, TextOfNoSensibleSizeIsNotDrawnAndBreaksNothing) {
  draw::Painter painter(gameFonts());
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float size : {nan, inf, -inf, 1e9f, -5.f, 0.f, 0.2f}) {
    List l;
    l.text("Hola", {0, 0, 200, 50}, host::Align::Center).textSize = size;
    EXPECT_TRUE(painter.paint(l.list, 540, 960).bitmaps.empty()) << size;
  }
  // A rectangle of no sensible size draws its text in a bounded block on the canvas (NaN
  // places it at the edge), or, placed beyond it (an infinite width aligned right), not at all.
  for (float w : {nan, inf, -inf, 1e30f}) {
    List l;
    l.text("Hola", {nan, inf, w, w}, host::Align::Right);
    const draw::Frame& f = painter.paint(l.list, 540, 960);
    ASSERT_LE(f.bitmaps.size(), 1u) << w;
    if (w != w) {
      EXPECT_EQ(f.bitmaps.size(), 1u);
    }
    for (const draw::BitmapDraw& b : f.bitmaps) {
      EXPECT_LE(b.bitmap->blockWidth, 16384) << w;
      EXPECT_LT(b.x, 540) << w;
      EXPECT_LT(b.y, 960) << w;
    }
  }
}

TEST(Painter, ABookOfTextInOneLabelStaysWithinTheCacheBytes) {
  const std::size_t limit = 8u << 20;
  draw::Painter painter(gameFonts(), {}, {.entries = 16, .bytes = limit});
  std::string book;
  while (book.size() < 200000) book += "Había una vez una pregunta muy larga. ";
  List l;
  l.text(book, {20, 20, 500, 900}, host::Align::Left);
  const draw::Frame& f = painter.paint(l.list, 1080, 1920);
  ASSERT_EQ(f.bitmaps.size(), 1u);
  const draw::AlphaBitmap& b = *f.bitmaps[0].bitmap;
  EXPECT_LE(static_cast<std::size_t>(b.blockWidth) * static_cast<std::size_t>(b.blockHeight),
            limit);
  EXPECT_GT(b.blockHeight, 1920) << "more than a screenful is kept";
  EXPECT_LE(painter.text().bytes(), limit);
}

}  // namespace
}  // namespace draw_tests
