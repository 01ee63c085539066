// What a frame costs the painter, whatever its list holds: a picture far larger than the
// output costs what its visible part does (its triangles and its bitmaps cut to the canvas);
// a frame stops at its budget; a frame of parts or texts that each need a bitmap of their own
// rasterises a bounded number of bytes; items that are not numbers make a frame that is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "draw/Painter.h"
#include "tests/draw/TestFonts.h"
#include "tests/support/CaseName.h"

namespace draw_tests {
namespace {

using host::Shape;
using testing_support::PrintTo;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

host::DrawItem picture(Shape shape, host::Rect rect, float radius = 0,
                       host::Color color = {0.9f, 0.3f, 0.2f, 1}) {
  host::DrawItem item;
  item.shape = shape;
  item.rect = rect;
  item.radius = radius;
  item.color = color;
  return item;
}

// What drawing the frame costs a renderer that walks each batch's pixels within the canvas,
// and each triangle's bounding box (SDL's software renderer does), measured from the frame.
double pixelsOf(const draw::Frame& f) {
  const draw::PixelBox& c = f.canvas;
  const auto within = [&](double x0, double y0, double x1, double y1) {
    const double w =
        std::min(x1, static_cast<double>(c.x + c.w)) - std::max(x0, static_cast<double>(c.x));
    const double h =
        std::min(y1, static_cast<double>(c.y + c.h)) - std::max(y0, static_cast<double>(c.y));
    return w > 0 && h > 0 ? w * h : 0;
  };
  double pixels = 0;
  const auto& v = f.shapes.vertices();
  const auto& ix = f.shapes.indices();
  for (const draw::Batch& b : f.batches) {
    for (std::size_t i = b.begin; b.kind == draw::Batch::Kind::Rect && i < b.end; ++i) {
      const draw::PixelRect& r = f.shapes.rects()[i];
      pixels += within(r.x, r.y, r.x + r.w, r.y + r.h);
    }
    if (b.kind == draw::Batch::Kind::Bitmap) {
      const draw::BitmapDraw& d = f.bitmaps[b.begin];
      pixels += within(d.x, d.y, d.x + d.bitmap->width, d.y + d.bitmap->height);
    }
    for (std::size_t i = b.begin; b.kind == draw::Batch::Kind::Triangles && i + 2 < b.end; i += 3) {
      const draw::Vertex& p = v[static_cast<std::size_t>(ix[i])];
      const draw::Vertex& q = v[static_cast<std::size_t>(ix[i + 1])];
      const draw::Vertex& r = v[static_cast<std::size_t>(ix[i + 2])];
      pixels += within(std::min({p.x, q.x, r.x}), std::min({p.y, q.y, r.y}),
                       std::max({p.x, q.x, r.x}), std::max({p.y, q.y, r.y}));
    }
  }
  return pixels;
}

// Every triangle's corners and every bitmap of the frame within the canvas and `margin`
// pixels round it.
bool cutToTheCanvas(const draw::Frame& f, float margin) {
  const draw::PixelBox& c = f.canvas;
  const auto in = [&](float x, float y) {
    return x >= c.x - margin && y >= c.y - margin && x <= c.x + c.w + margin &&
           y <= c.y + c.h + margin;
  };
  const auto& v = f.shapes.vertices();
  for (const draw::Batch& b : f.batches) {
    for (std::size_t i = b.begin; b.kind == draw::Batch::Kind::Triangles && i < b.end; ++i) {
      const draw::Vertex& p = v[static_cast<std::size_t>(f.shapes.indices()[i])];
      if (!in(p.x, p.y)) return false;
    }
    if (b.kind == draw::Batch::Kind::Bitmap) {
      const draw::BitmapDraw& d = f.bitmaps[b.begin];
      if (!in(static_cast<float>(d.x), static_cast<float>(d.y)) ||
          !in(static_cast<float>(d.x + d.bitmap->width),
              static_cast<float>(d.y + d.bitmap->height)))
        return false;
    }
  }
  return true;
}

struct Large {
  const char* name;
  host::DrawItem item;
  double canvases;  // what it may cost at most, in canvases of the output
};

class FarLargerThanTheOutput : public testing::TestWithParam<Large> {};

// A picture ten thousand units wide on a canvas of 540 (the attack's 10,000 such pictures took
// minutes a frame): its triangles and its bitmaps cut to the canvas, a bounded mesh, and a
// cost of a few canvases, in a screenshot (scale 1) and on a phone (scale 2).
TEST_P(FarLargerThanTheOutput, CostsWhatItsVisiblePartDoes) {
  draw::Painter painter(gameFonts());
  host::DrawList list{{540, 960}, 0, {GetParam().item}};
  for (const int scale : {1, 2}) {
    const draw::Frame& f = painter.paint(list, 540 * scale, 960 * scale);
    const double canvas = static_cast<double>(f.canvas.w) * f.canvas.h;
    EXPECT_TRUE(cutToTheCanvas(f, 2)) << scale;
    EXPECT_LE(pixelsOf(f), GetParam().canvases * canvas) << scale;
    EXPECT_LE(f.shapes.vertices().size(), 3000u) << scale;
    std::set<const draw::AlphaBitmap*> bitmaps;
    double rasterised = 0;
    for (const draw::BitmapDraw& b : f.bitmaps)
      if (bitmaps.insert(b.bitmap).second)
        rasterised += static_cast<double>(b.bitmap->alpha.size());
    EXPECT_LE(rasterised, GetParam().canvases * canvas * 1.1) << scale;
  }
}

const host::Rect kAround{-5000, -5000, 10000, 10000};

INSTANTIATE_TEST_SUITE_P(
    Draw, FarLargerThanTheOutput,
    testing::Values(Large{"circle", picture(Shape::Circle, kAround), 1.05},
                    Large{"creature_bursting", picture(Shape::CreatureBursting, kAround), 4},
                    Large{"creature_worried", picture(Shape::CreatureWorried, kAround), 4},
                    Large{"globe", picture(Shape::Globe, kAround), 4},
                    Large{"ring_round_the_canvas", picture(Shape::Ring, kAround, 100), 0},
                    Large{"roundrect_turned",
                          [] {
                            host::DrawItem i = picture(Shape::RoundRect, kAround, 3000);
                            i.rotation = 0.3f;
                            return i;
                          }(),
                          1.05},
                    // Half a disc of 1,000 pixels at the canvas's corner: a bitmap of what
                    // shows, not of its whole box.
                    Large{"circle_at_the_corner", picture(Shape::Circle, {-500, -500, 1000, 1000}),
                          0.55}),
    testing_support::caseName<Large>);

struct Cut {
  const char* name;
  host::DrawItem item;  // wholly on the canvas
};

class CutByTheCanvasEdge : public testing::TestWithParam<Cut> {};

// The same picture moved by whole pixels until it crosses the canvas's bottom, then its top:
// each part's bitmap is cut to what shows, and keeps the very rows it has on the canvas (a
// triangle cut by the edge must not take the place of the part's own corners).
TEST_P(CutByTheCanvasEdge, KeepsItsPixelsOnTheCanvas) {
  draw::Painter inside(gameFonts()), crossing(gameFonts());
  const host::DrawItem item = GetParam().item;
  const host::DrawList whole{{540, 960}, 0, {item}};
  const draw::Frame& a = inside.paint(whole, 540, 960);
  // Ten pixels past the bottom, half past it, ten past the top.
  for (const float shift :
       {970 - item.rect.y - item.rect.h, 960 - item.rect.y - item.rect.h / 2, -10 - item.rect.y}) {
    host::DrawItem moved = item;
    moved.rect.y += shift;
    const draw::Frame& b = crossing.paint({{540, 960}, 0, {moved}}, 540, 960);
    ASSERT_FALSE(b.bitmaps.empty()) << shift;
    for (const draw::BitmapDraw& cut : b.bitmaps) {
      const int y = cut.y - static_cast<int>(shift);
      const auto same = std::find_if(a.bitmaps.begin(), a.bitmaps.end(), [&](const auto& d) {
        return d.x == cut.x && d.y <= y && y + cut.bitmap->height <= d.y + d.bitmap->height &&
               d.bitmap->width == cut.bitmap->width;
      });
      ASSERT_NE(same, a.bitmaps.end()) << "a bitmap at " << cut.x << ", " << cut.y << ", " << shift;
      EXPECT_TRUE(cut.y >= -2 && cut.y + cut.bitmap->height <= 962) << "cut to the canvas";
      const std::size_t w = static_cast<std::size_t>(cut.bitmap->width);
      const auto row = [&](const draw::AlphaBitmap& bitmap, int r) {
        return std::vector<std::uint8_t>(
            bitmap.alpha.begin() + static_cast<std::ptrdiff_t>(r * w),
            bitmap.alpha.begin() + static_cast<std::ptrdiff_t>((r + 1) * w));
      };
      for (int r = 0; r < cut.bitmap->height; ++r)
        ASSERT_EQ(row(*cut.bitmap, r), row(*same->bitmap, y - same->y + r))
            << "row " << r << " of the bitmap at " << cut.x << ", " << cut.y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Draw, CutByTheCanvasEdge,
    testing::Values(Cut{"roundrect",
                        picture(Shape::RoundRect, {40, 400, 460, 56}, 14, {1, 0.8f, 0.2f, 0.6f})},
                    Cut{"tick", picture(Shape::Tick, {100, 400, 300, 200}, 30)},
                    Cut{"ring", picture(Shape::Ring, {100, 300, 300, 300}, 20)},
                    Cut{"star", picture(Shape::Star, {100, 300, 300, 300})},
                    Cut{"trophy", picture(Shape::Trophy, {100, 300, 300, 300})},
                    Cut{"creature", picture(Shape::CreatureWorried, {100, 300, 300, 300})}),
    testing_support::caseName<Cut>);

// A frame of many canvas-covering pictures, translucent (no backdrop hides what is under
// it): drawn up to the budget, in order, and no further.
TEST(FrameCost, AFrameStopsAtItsBudget) {
  draw::Painter painter(gameFonts());
  host::DrawList list{{540, 960}, 0, {}};
  for (int i = 0; i < 400; ++i)
    list.items.push_back(picture(Shape::Circle,
                                 {-100.f + static_cast<float>(i % 7), -100, 740, 1160}, 0,
                                 {0.2f, 0.4f, 0.9f, 0.3f}));
  const draw::Frame& f = painter.paint(list, 540, 960);
  const double canvas = 540.0 * 960;
  EXPECT_LE(pixelsOf(f), painter.frameLimits().canvases * canvas);
  EXPECT_GT(pixelsOf(f), painter.frameLimits().canvases * canvas / 2) << "drawn up to it";
  EXPECT_GT(f.leftOut, 0u);
  EXPECT_EQ(f.leftOut + f.bitmaps.size(), list.items.size())
      << "each circle one bitmap, or left out";
  EXPECT_EQ(f.filled, pixelsOf(f));
}

// Parts that each need a bitmap of their own (circles of as many sizes): the frame rasterises
// at most its share, and draws the rest as triangles.
TEST(FrameCost, PartsOfTheirOwnRasteriseABoundedShareAFrame) {
  draw::Painter painter(gameFonts());
  host::DrawList list{{540, 960}, 0, {}};
  for (int i = 0; i < 300; ++i) {
    const float side = 300 + static_cast<float>(i) / 3;  // some 35 MB of bitmaps in all
    list.items.push_back(picture(Shape::Circle, {0, 0, side, side}, 0, {0.2f, 0.4f, 0.9f, 0.1f}));
  }
  const draw::Frame& f = painter.paint(list, 540, 960);
  EXPECT_LE(painter.shapeBitmaps().bytes(), (32u << 20) + 400 * 400) << "32 MB a frame";
  EXPECT_EQ(f.leftOut, 0u) << "nothing left out: the rest are triangles";
  EXPECT_LT(f.bitmaps.size(), list.items.size());
}

// Long texts, each its own, at a large size: the same for text runs, which are then left out
// of that frame and drawn in a later one.
TEST(FrameCost, TextsOfTheirOwnRasteriseABoundedShareAFrame) {
  draw::Painter painter(gameFonts());
  std::deque<std::string> texts;
  host::DrawList list{{540, 960}, 0, {}};
  for (int i = 0; i < 100; ++i) {  // some 75 MB of bitmaps in all
    host::DrawItem item;
    item.kind = host::DrawItem::Kind::Text;
    item.rect = {0, 0, 540, 960};
    item.color = {0, 0, 0, 1};
    item.textSize = 200;
    item.text = &texts.emplace_back(std::to_string(i) + " Wm Wm Wm Wm Wm Wm Wm Wm Wm Wm Wm Wm");
    list.items.push_back(item);
  }
  painter.paint(list, 540, 960);
  EXPECT_LE(painter.text().bytes(), (32u << 20) + (16u << 20)) << "32 MB a frame, and one more";
  EXPECT_LT(painter.paint(list, 540, 960).bitmaps.size(), list.items.size());
}

struct Absurd {
  const char* name;
  host::DrawItem item;
};

class NotANumber : public testing::TestWithParam<Absurd> {};

// Items whose numbers are not numbers, infinite or absurd: nothing of them reaches a cast to
// int (the sanitizers' build stops at one), and what the frame holds is a number within it.
TEST_P(NotANumber, MakesAFrameOfNumbers) {
  draw::Painter painter(gameFonts());
  host::DrawItem item = GetParam().item;
  host::DrawList list{{540, 960}, 0, {item}};
  item.focused = true;
  list.items.push_back(item);
  list.items.push_back(picture(Shape::Rect, {0, 0, 540, 960}));  // a backdrop after them
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{7, 3}}) {
    const draw::Frame& f = painter.paint(list, w, h);
    for (const draw::Vertex& v : f.shapes.vertices())
      ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    for (const draw::PixelRect& r : f.shapes.rects())
      ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) &&
                  std::isfinite(r.h));
    EXPECT_TRUE(cutToTheCanvas(f, 2));
    EXPECT_FALSE(f.canvasClear.empty() && f.background != painter.style().canvas &&
                 f.batches.empty() && f.bars.empty())
        << "a frame";
  }
}

host::DrawItem with(host::DrawItem item, float host::DrawItem::*member, float value) {
  item.*member = value;
  return item;
}

const host::DrawItem kDisc = picture(Shape::Circle, {100, 100, 200, 200});

INSTANTIATE_TEST_SUITE_P(
    Draw, NotANumber,
    testing::Values(
        Absurd{"rect_nan", picture(Shape::Rect, {kNaN, kNaN, kNaN, kNaN})},
        Absurd{"rect_infinite", picture(Shape::Rect, {-kInf, -kInf, kInf, kInf})},
        Absurd{"rect_at_infinity", picture(Shape::Rect, {kInf, 0, 10, 10})},
        Absurd{"roundrect_huge", picture(Shape::RoundRect, {-1e30f, -1e30f, 3e30f, 3e30f}, 1e30f)},
        Absurd{"circle_nan_width", picture(Shape::Circle, {0, 0, kNaN, 100})},
        Absurd{"circle_huge", picture(Shape::Circle, {-1e30f, -1e30f, 2e30f, 2e30f})},
        Absurd{"ring_nan_stroke", picture(Shape::Ring, {0, 0, 100, 100}, kNaN)},
        Absurd{"spinner_nan_turn", with(picture(Shape::Spinner, {0, 0, 300, 300}),
                                        &host::DrawItem::rotation, kNaN)},
        Absurd{"spinner_huge_stroke", picture(Shape::Spinner, {0, 0, 300, 300}, 1e30f)},
        Absurd{"burst_nan_age", with(picture(Shape::Burst, {0, 0, 300, 300}), &host::DrawItem::age,
                                     kNaN)},
        Absurd{"confetti_huge", picture(Shape::Confetti, {-1e30f, -1e30f, 3e30f, 3e30f})},
        Absurd{"shadow_huge", picture(Shape::Shadow, {-1e20f, 0, 2e20f, 960}, 1e20f)},
        Absurd{"creature_at_float_max",
               picture(Shape::CreatureBursting, {-3e38f, -3e38f, 3.4e38f, 3.4e38f})},
        Absurd{"tick_nan", picture(Shape::Tick, {kNaN, 0, 100, 100}, 5)},
        Absurd{"disc_nan_colour", [] {
                 host::DrawItem i = kDisc;
                 i.color = {kNaN, kNaN, kNaN, kNaN};
                 return i;
               }()}),
    testing_support::caseName<Absurd>);

// A canvas that is not a number, or infinite, is drawn as the default one.
TEST(FrameCost, ACanvasThatIsNotANumberIsTheDefaultOne) {
  draw::Painter painter(gameFonts());
  for (const host::Vec2 canvas :
       {host::Vec2{kNaN, 960}, host::Vec2{kInf, kInf}, host::Vec2{1e-30f, 1e30f}}) {
    host::DrawList list{canvas, 0, {kDisc, picture(Shape::Rect, {0, 0, 540, 960})}};
    const draw::Frame& f = painter.paint(list, 1080, 1920);
    EXPECT_GE(f.canvas.w, 0);
    EXPECT_LE(f.canvas.w, 1080);
    EXPECT_LE(f.canvas.h, 1920);
    EXPECT_TRUE(cutToTheCanvas(f, 2));
  }
}

}  // namespace
}  // namespace draw_tests
