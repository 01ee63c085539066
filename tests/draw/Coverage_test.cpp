// Exact coverage: each pixel gets the share of its square inside the loops, so whole-pixel
// edges stay hard, a half-pixel edge is half covered, a slanted edge ramps, a hole is empty,
// and the bytes add up to the shape's area.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "draw/Coverage.h"
#include "draw/Mesh.h"
#include "draw/ShapeBitmaps.h"
#include "tests/support/CaseName.h"

namespace draw_tests {
namespace {

constexpr int kS = draw::kCoverageSteps;

// Several closed loops in one list: points holds x, y pairs end to end, and sizes the number of
// points in each loop, not of integers. A ring of two rectangles has 16 integers and sizes {4, 4}.
struct Shape {
  std::vector<std::int32_t> points;  // in sixteenths of a pixel
  std::vector<std::int32_t> sizes;
};

// A rectangle (x0, y0)-(x1, y1) in pixels; `backwards` walks it the other way round.
void addRect(Shape& s, float x0, float y0, float x1, float y1, bool backwards = false) {
  // The corners in walking order: (x0, y0), (x1, y0), (x1, y1), (x0, y1).
  const float xs[] = {x0, x1, x1, x0}, ys[] = {y0, y0, y1, y1};
  for (int k = 0; k < 4; ++k) {
    // Taking corners 3, 2, 1, 0 reverses the direction, which makes an inner loop subtract from
    // the outer one.
    const int i = backwards ? 3 - k : k;
    s.points.push_back(static_cast<std::int32_t>(std::lround(xs[i] * kS)));
    s.points.push_back(static_cast<std::int32_t>(std::lround(ys[i] * kS)));
  }
  s.sizes.push_back(4);
}

std::vector<std::uint8_t> rasterise(const Shape& s, int w, int h) {
  // Filled with 7 and not 0, so a pixel the rasteriser leaves unwritten shows up where an empty
  // one is expected.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w * h), 7);
  std::vector<float> scratch;
  draw::rasteriseCoverage(s.points, s.sizes, w, h, out.data(), scratch);
  return out;
}

// A shape with a few sampled pixels and its total area; the samples check where the coverage lies,
// the area that nothing is lost or added elsewhere.
struct Row {
  const char* name;
  Shape shape;
  // Expected bytes at a few pixels: x, y, value (within 1).
  std::vector<std::array<int, 3>> at;
  double area;  // pixels
};
using testing_support::PrintTo;

Shape rect(float x0, float y0, float x1, float y1) {
  Shape s;
  addRect(s, x0, y0, x1, y1);
  return s;
}
// The outer square covers 64 pixels and the reversed inner one takes away 16, leaving the 48
// expected below.
Shape ring() {
  Shape s;
  addRect(s, 1, 1, 9, 9);
  addRect(s, 3, 3, 7, 7, true);
  return s;
}
Shape diagonal() {  // the triangle below the diagonal of a 10 x 10 square
  Shape s;
  s.points = {0, 0, 10 * kS, 10 * kS, 0, 10 * kS};
  s.sizes = {3};
  return s;
}

// A half-covered pixel is 127.5 of 255, rounded to 128, and a corner covered by half in both
// directions is a quarter, 63.75, rounded to 64. Its square is 3.5 pixels a side, hence the area
// of 12.25.
const Row rows[] = {
    {"whole_pixel_square", rect(2, 2, 6, 6), {{2, 2, 255}, {5, 5, 255}, {1, 2, 0}, {6, 2, 0}}, 16},
    {"half_pixel_edges", rect(2.5f, 2, 6.5f, 6), {{2, 3, 128}, {3, 3, 255}, {6, 3, 128}}, 16},
    {"quarter_pixel_corner", rect(2.5f, 2.5f, 6, 6), {{2, 2, 64}, {3, 2, 128}, {3, 3, 255}}, 12.25},
    {"reversed_loop_is_a_hole", ring(), {{2, 2, 255}, {5, 5, 0}, {3, 3, 0}}, 48},
    {"slanted_edge", diagonal(), {{0, 9, 255}, {5, 5, 128}, {9, 0, 0}, {3, 3, 128}}, 50},
};

class CoverageRows : public testing::TestWithParam<Row> {};

TEST_P(CoverageRows, EachPixelIsTheShareOfItsSquareInside) {
  const Row& r = GetParam();
  const std::vector<std::uint8_t> px = rasterise(r.shape, 10, 10);
  for (const auto& [x, y, v] : r.at)
    EXPECT_NEAR(px[static_cast<std::size_t>(y * 10 + x)], v, 1) << x << "," << y;
  // Bytes are summed as shares of a pixel. Rounding costs at most half a step each, so the ten
  // half-covered pixels of the diagonal add about 0.02, within the tolerance.
  double sum = 0;
  for (std::uint8_t b : px) sum += b / 255.0;
  EXPECT_NEAR(sum, r.area, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Draw, CoverageRows, testing::ValuesIn(rows),
                         testing_support::caseName<Row>);

TEST(Coverage, ADiscIsRoundWithPartlyCoveredRimAndWholeInside) {
  Shape s;
  const int n = 64;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    s.points.push_back(static_cast<std::int32_t>(std::lround((20 + 15 * std::cos(a)) * kS)));
    s.points.push_back(static_cast<std::int32_t>(std::lround((20 + 15 * std::sin(a)) * kS)));
  }
  s.sizes = {n};
  const std::vector<std::uint8_t> px = rasterise(s, 40, 40);
  int partial = 0;
  double sum = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      const std::uint8_t v = px[static_cast<std::size_t>(y * 40 + x)];
      // Measured from the pixel's centre, whose corners lie about 0.71 away. Below 13.5 the whole
      // square is inside the radius of 15, and beyond 15.8 no corner reaches it; pixels between
      // the two limits are left unchecked, as the rim may cross them.
      const double d = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
      sum += v / 255.0;
      if (d < 13.5) {
        EXPECT_EQ(v, 255) << x << "," << y;
      }
      if (d > 15.8) {
        EXPECT_EQ(v, 0) << x << "," << y;
      }
      partial += v > 0 && v < 255;
    }
  EXPECT_GT(partial, 60) << "the rim fades all round";
  // The shoelace sum gives twice the signed area, hence the halving and the absolute value below.
  // Using the rounded points, not the circle's formula, keeps the error of 64 straight sides out
  // of the comparison, so the tolerance need cover only byte rounding: 1/510 of a pixel for each
  // partial one.
  double polygon = 0;  // the area of the points as given, in sixteenths
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    polygon += static_cast<double>(s.points[2 * i]) * s.points[2 * j + 1] -
               static_cast<double>(s.points[2 * j]) * s.points[2 * i + 1];
  }
  // Each partly covered byte is rounded by at most half a step.
  EXPECT_NEAR(sum, std::abs(polygon) / 2 / (kS * kS), partial / 510.0);
}

// The rectangle overshoots on the left, top and bottom, leaving columns 0 to 2 full in each row.
// Rows are stored one after another, so a write outside its row would show up in a neighbouring
// one.
TEST(Coverage, LoopsPastTheBitmapAreCutOffNotWrapped) {
  const std::vector<std::uint8_t> px = rasterise(rect(-5, -5, 3, 20), 10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(px[static_cast<std::size_t>(y * 10 + x)], x < 3 ? 255 : 0) << x << "," << y;
}

// The cache of parts: keyed by shape, not by place or colour; bounded, handing back the ids
// it let go; refusing what should stay triangles.
draw::Mesh circleAt(float x, float y, float r, draw::Rgba8 c = {255, 255, 255, 255}) {
  draw::Mesh m;
  m.fillEllipse({x, y}, r, r, c);
  return m;
}

TEST(ShapeBitmaps, TheSamePartAnywhereInAnyColourIsOneBitmap) {
  draw::BitmapIds ids;
  draw::ShapeBitmaps cache(ids);
  cache.beginFrame();
  // Filled in by get with the place of the bitmap's top left corner: centre 20 less radius 10
  // gives 10.
  int x = 0, y = 0;
  const draw::Mesh a = circleAt(20, 20, 10);
  const draw::AlphaBitmap* first = cache.get(a, a.runs()[0], x, y);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 10);
  // The id is copied so that the comparisons below do not depend on this pointer after further
  // calls to get.
  const draw::BitmapId id = first->id;
  // Moved by whole pixels, with another colour and opacity: the coverage is the same and only the
  // returned place changes, to 310 and 67.
  const draw::Mesh b = circleAt(320, 77, 10, {10, 20, 30, 99});
  const draw::AlphaBitmap* second = cache.get(b, b.runs()[0], x, y);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->id, id);
  EXPECT_EQ(x, 310);
  EXPECT_EQ(y, 67);
  const draw::Mesh c = circleAt(20.5f, 20, 10);
  const draw::AlphaBitmap* shifted = cache.get(c, c.runs()[0], x, y);
  ASSERT_NE(shifted, nullptr);
  EXPECT_NE(shifted->id, id) << "half a pixel over: other coverage";
  // Three requests but two renders: the second circle was answered from the cache.
  EXPECT_EQ(cache.renders(), 2u);
}

// Five circles of different radius go through a cache limited to three bitmaps, each in a frame of
// its own.
TEST(ShapeBitmaps, KeepsToItsLimitsAndHandsBackWhatWent) {
  draw::BitmapIds ids;
  draw::ShapeBitmaps cache(ids, {3, std::size_t{1} << 20});
  std::vector<draw::BitmapId> made;
  for (int r = 5; r < 10; ++r) {
    cache.beginFrame();
    int x = 0, y = 0;
    const draw::Mesh m = circleAt(50, 50, static_cast<float>(r));
    made.push_back(cache.get(m, m.runs()[0], x, y)->id);
  }
  EXPECT_LE(cache.size(), 3u);
  const std::vector<draw::BitmapId> gone = cache.takeReleased();
  // The two oldest, of radius 5 and 6, had to go to leave three, and their ids come back in the
  // order they were made.
  EXPECT_EQ(gone, (std::vector<draw::BitmapId>{made[0], made[1]}));
  EXPECT_TRUE(cache.takeReleased().empty()) << "handed back once";
}

TEST(ShapeBitmaps, WhatShouldStayTrianglesGetsNoBitmap) {
  draw::BitmapIds ids;
  draw::ShapeBitmaps cache(ids);
  cache.beginFrame();
  int x = 0, y = 0;
  const draw::Mesh huge = circleAt(0, 0, 5000);
  EXPECT_EQ(cache.get(huge, huge.runs()[0], x, y), nullptr) << "larger than any picture";
  // All runs are tried instead of taking the first, so the check also holds if an infinite centre
  // produces no run.
  const draw::Mesh far = circleAt(std::numeric_limits<float>::infinity(), 0, 5);
  for (const draw::Mesh::Run& r : far.runs()) EXPECT_EQ(cache.get(far, r, x, y), nullptr);
  // The two end colours differ, and one coverage bitmap drawn in a single colour could not show
  // the change along the arc.
  draw::Mesh gradient;
  gradient.fillArc({50, 50}, 30, 8, 0, 3, {255, 255, 255, 255}, {0, 0, 0, 255});
  EXPECT_EQ(cache.get(gradient, gradient.runs()[0], x, y), nullptr) << "not one colour";
  draw::Mesh shadow;
  shadow.fillSoftRoundRect({10, 10, 100, 60}, 8, 6, {0, 0, 0, 80});
  for (const draw::Mesh::Run& r : shadow.runs())
    EXPECT_EQ(cache.get(shadow, r, x, y), nullptr) << "a soft edge of its own";
  // A refusal must not take up an entry, or shapes that are never cached would push out those that
  // are.
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace draw_tests
