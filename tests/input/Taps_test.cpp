// Pointers as taps: a press and a release close together on the canvas, reported at the press
// point; slides, bars, lost presses and cancels are not taps; pointers are tracked apart.
#include <gtest/gtest.h>

#include <optional>

#include "input/Taps.h"
#include "tests/support/CaseName.h"

namespace input_tests {
namespace {

using input::TapTracker;
using testing_support::PrintTo;

// A landscape output: the 540 x 960 canvas at scale 1.125 in the middle, bars of 656 px each
// side.
const draw::Letterbox kLandscape = draw::Letterbox::fit({540, 960}, 1920, 1080);

struct TapCase {
  const char* name;
  float downX, downY, upX, upY;  // output pixels
  bool taps;
};

const TapCase kTaps[] = {
    {"StillPress", 700, 300, 700, 300, true},
    {"WobbleWithinTheSlop", 700, 300, 712, 310, true},
    // 27 output pixels are the 24 canvas units of the slop at this scale, to the bit.
    {"AtTheSlopAlongX", 700, 300, 727, 300, true},
    {"AtTheSlopAlongY", 700, 300, 700, 327, true},
    {"PastTheSlopAlongX", 700, 300, 728, 300, false},
    {"PastTheSlopAlongY", 700, 300, 700, 328, false},
    {"PastTheSlopAslant", 700, 300, 720, 320, false},
    {"SlideAway", 700, 300, 800, 300, false},
    {"SlideDown", 700, 300, 700, 400, false},
    {"PressInLeftBar", 600, 300, 600, 300, false},
    {"PressInRightBar", 1300, 300, 1300, 300, false},
    {"ReleaseInBar", 660, 300, 650, 300, false},
};

class Tap : public ::testing::TestWithParam<TapCase> {};

TEST_P(Tap, OnlyAPressAndReleaseCloseTogetherOnTheCanvas) {
  const TapCase& c = GetParam();
  TapTracker taps;
  taps.press(3, {c.downX, c.downY}, kLandscape);
  const std::optional<host::Vec2> tap = taps.release(3, {c.upX, c.upY}, kLandscape);
  ASSERT_EQ(tap.has_value(), c.taps);
  if (c.taps) {
    // At the press point, in canvas units.
    EXPECT_NEAR(tap->x, (c.downX - kLandscape.offset.x) / kLandscape.scale, 0.01);
    EXPECT_NEAR(tap->y, (c.downY - kLandscape.offset.y) / kLandscape.scale, 0.01);
  }
  EXPECT_EQ(taps.pressed(), 0u) << "the release ends the press, tap or not";
}

INSTANTIATE_TEST_SUITE_P(Input, Tap, ::testing::ValuesIn(kTaps),
                         testing_support::caseName<TapCase>);

TEST(Taps, AReleaseWithoutItsPressIsNoTap) {
  TapTracker taps;
  EXPECT_FALSE(taps.release(1, {700, 300}, kLandscape));
  taps.press(1, {700, 300}, kLandscape);
  EXPECT_FALSE(taps.release(2, {700, 300}, kLandscape)) << "another pointer's release";
  EXPECT_TRUE(taps.release(1, {700, 300}, kLandscape));
  EXPECT_FALSE(taps.release(1, {700, 300}, kLandscape)) << "released twice";
}

TEST(Taps, ACancelledPressIsNoTap) {
  TapTracker taps;
  taps.press(1, {700, 300}, kLandscape);
  taps.cancel(1);
  EXPECT_FALSE(taps.release(1, {700, 300}, kLandscape));
}

TEST(Taps, PointersAreTrackedApart) {
  TapTracker taps;
  const draw::Letterbox box = draw::Letterbox::fit({540, 960}, 1080, 1920);
  taps.press(1, {270, 480}, box);
  taps.press(2, {810, 1440}, box);
  const auto second = taps.release(2, {810, 1440}, box);
  const auto first = taps.release(1, {270, 480}, box);
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(first->x, 135, 0.01);
  EXPECT_NEAR(first->y, 240, 0.01);
  EXPECT_NEAR(second->x, 405, 0.01);
  EXPECT_NEAR(second->y, 720, 0.01);
}

TEST(Taps, PressesWhoseReleasesNeverComeDoNotPileUp) {
  TapTracker taps;
  for (input::PointerId id = 0; id < 1000; ++id) taps.press(id, {700, 300}, kLandscape);
  EXPECT_EQ(taps.pressed(), TapTracker::kMostPointers);
  EXPECT_FALSE(taps.release(0, {700, 300}, kLandscape)) << "the oldest press was dropped";
  EXPECT_TRUE(taps.release(999, {700, 300}, kLandscape)) << "the newest is kept";
}

}  // namespace
}  // namespace input_tests
