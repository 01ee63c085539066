// The letterbox: the canvas fits the output at one uniform scale, centred, and a tap maps
// back to the canvas point drawn under it, or to nothing in the bars.
#include <gtest/gtest.h>

#include <cmath>

#include "draw/Letterbox.h"
#include "tests/support/CaseName.h"

namespace draw_tests {
namespace {

using draw::Letterbox;

constexpr host::Vec2 kCanvas{540, 960};

struct OutputCase {
  const char* name;
  int width;
  int height;
};

// Portrait, landscape and square outputs put the bars on different sides. 1080 x 1920 fits at
// scale 2 with no bars, 1920 x 1080 at 1080 / 960 = 1.125 with bars left and right, and 300 x 1200
// at 300 / 540 with bars above and below.
const OutputCase kOutputs[] = {
    {"CanvasSize", 540, 960},  {"DoubleDensity", 1080, 1920},
    {"Landscape", 1920, 1080}, {"Square", 800, 800},
    {"TallPhone", 720, 1600},  {"NarrowStrip", 300, 1200},
    {"OddSizes", 1001, 777},   {"Tiny", 27, 48},
};

// The members are initialised from GetParam(), so each test starts with the box already fitted to
// its own output size.
class LetterboxFit : public ::testing::TestWithParam<OutputCase> {
 protected:
  Letterbox box = Letterbox::fit(kCanvas, GetParam().width, GetParam().height);
  float w = static_cast<float>(GetParam().width);
  float h = static_cast<float>(GetParam().height);
};

TEST_P(LetterboxFit, FillsOneSideFitsTheOtherAndIsCentred) {
  const host::Rect a = box.area();
  EXPECT_LE(a.w, w + 0.01f);
  EXPECT_LE(a.h, h + 0.01f);
  EXPECT_TRUE(std::abs(a.w - w) < 0.01f || std::abs(a.h - h) < 0.01f) << "neither side fills";
  EXPECT_NEAR(a.w / a.h, kCanvas.x / kCanvas.y, 1e-4) << "not a uniform scale";
  const float left = a.x;
  const float right = w - (a.x + a.w);
  const float top = a.y;
  const float bottom = h - (a.y + a.h);
  EXPECT_GE(left, 0);
  EXPECT_GE(top, 0);
  // A whole-pixel offset cannot always halve the space left over. At 1920 x 1080 the canvas is
  // 607.5 wide, so an offset of 656 leaves 656 on the left and 656.5 on the right.
  EXPECT_LE(std::abs(left - right), 1.f);
  EXPECT_LE(std::abs(top - bottom), 1.f);
  EXPECT_EQ(box.offset.x, std::floor(box.offset.x)) << "offsets are whole pixels";
  EXPECT_EQ(box.offset.y, std::floor(box.offset.y));
}

TEST_P(LetterboxFit, ATapAtADrawnPointMapsBackToIt) {
  // The origin checks that the near edges count as canvas, and (539.5, 959.5) lies half a unit
  // inside the far ones.
  const host::Vec2 points[] = {{0, 0}, {270, 480}, {539.5f, 959.5f}, {12, 940}, {500, 33}};
  for (const host::Vec2 p : points) {
    const auto back = box.toCanvas(box.toOutput(p));
    ASSERT_TRUE(back.has_value()) << p.x << "," << p.y;
    EXPECT_NEAR(back->x, p.x, 1e-3);
    EXPECT_NEAR(back->y, p.y, 1e-3);
  }
}

TEST_P(LetterboxFit, TapsInTheBarsAndOutsideAreDropped) {
  const host::Rect a = box.area();
  const float midX = a.x + a.w / 2;
  const float midY = a.y + a.h / 2;
  // One point lies just beyond each edge. Where the canvas fills a side there is no bar, and the
  // point is outside the output itself.
  const host::Vec2 outside[] = {{a.x - 0.5f, midY}, {a.x + a.w + 0.01f, midY},
                                {midX, a.y - 0.5f}, {midX, a.y + a.h + 0.01f},
                                {-5, -5},           {w + 3, h + 3}};
  for (const host::Vec2 p : outside) EXPECT_FALSE(box.toCanvas(p).has_value()) << p.x << "," << p.y;
  // Without this, a toCanvas that dropped every tap would pass.
  EXPECT_TRUE(box.toCanvas({midX, midY}).has_value());
}

INSTANTIATE_TEST_SUITE_P(Draw, LetterboxFit, ::testing::ValuesIn(kOutputs),
                         testing_support::caseName<OutputCase>);

TEST(Letterbox, HighDensityWindowPointsLandOnTheSameCanvasPoint) {
  // The same window, 540 x 960 points, drawn at one and at two pixels per point.
  const host::Vec2 window{540, 960};
  const Letterbox lowDpi = Letterbox::fit(kCanvas, 540, 960);
  const Letterbox highDpi = Letterbox::fit(kCanvas, 1080, 1920);
  const host::Vec2 click{123, 456};
  // At two pixels per point the click becomes (246, 912), which scale 2 brings back to (123, 456).
  const auto a = lowDpi.toCanvas(draw::pointsToPixels(click, window, {540, 960}));
  const auto b = highDpi.toCanvas(draw::pointsToPixels(click, window, {1080, 1920}));
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(a->x, b->x, 1e-3);
  EXPECT_NEAR(a->y, b->y, 1e-3);
  // Agreement alone would also hold if both results were wrong in the same way.
  EXPECT_NEAR(b->x, 123, 1e-3);
}

// A zero-sized canvas gives no usable scale to divide by; with 540 x 960 in its place, the scale
// is 1080 / 540 = 2.
TEST(Letterbox, AnEmptyCanvasIsDrawnAsTheDefaultPortraitOne) {
  const Letterbox box = Letterbox::fit({0, 0}, 1080, 1920);
  EXPECT_FLOAT_EQ(box.canvas.x, 540);
  EXPECT_FLOAT_EQ(box.canvas.y, 960);
  EXPECT_FLOAT_EQ(box.scale, 2);
}

}  // namespace
}  // namespace draw_tests
