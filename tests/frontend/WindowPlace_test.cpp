// Where the window opens: the largest portrait size on the first screen with nothing
// remembered; a remembered place when it still shows on a screen, cut to that screen and moved
// wholly onto it; a place on no screen, or absurd sizes, never put a window out of reach.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/frontend/WindowPlace.h"
#include "tests/support/CaseName.h"

namespace frontend_tests {
namespace {

using frontend::PixelBox;
using testing_support::PrintTo;

const host::Vec2 kPortrait{540, 960};
// A laptop's screen less a 40-pixel panel at the top, and a portrait monitor to its right.
const PixelBox kLaptop{0, 40, 1920, 1040};
const PixelBox kPortraitMonitor{1920, 0, 1080, 1920};

struct PlaceCase {
  const char* name;
  std::optional<PixelBox> remembered;
  std::vector<PixelBox> screens;
  frontend::FrameSize frame;
  PixelBox expected;
};

const PlaceCase kPlaces[] = {
    {"NothingRememberedIsTheLargestPortraitCentred",
     std::nullopt,
     {kLaptop},
     {},
     {667, 40, 585, 1040}},
    {"TheFrameStaysOnTheScreenToo", std::nullopt, {kLaptop}, {30, 2, 2, 2}, {676, 70, 567, 1008}},
    {"APortraitScreenIsFilledToItsWidth",
     std::nullopt,
     {{0, 0, 1080, 1920}},
     {},
     {0, 0, 1080, 1920}},
    {"TheFirstScreenIsTheDefault",
     std::nullopt,
     {kLaptop, kPortraitMonitor},
     {},
     {667, 40, 585, 1040}},
    {"ARememberedPlaceOnAScreenIsKept",
     PixelBox{100, 200, 400, 700},
     {kLaptop},
     {},
     {100, 200, 400, 700}},
    {"ARememberedPlaceOnTheSecondScreenIsKept",
     PixelBox{2000, 100, 540, 960},
     {kLaptop, kPortraitMonitor},
     {},
     {2000, 100, 540, 960}},
    {"APlaceHalfOffTheEdgeIsMovedOn",
     PixelBox{1700, 500, 540, 960},
     {kLaptop},
     {},
     {1380, 120, 540, 960}},
    {"APlaceUnderThePanelIsMovedBelowIt",
     PixelBox{100, 0, 400, 700},
     {kLaptop},
     {},
     {100, 40, 400, 700}},
    {"TooLargeIsCutToTheScreenInItsOwnShape",
     PixelBox{0, 40, 100000, 200000},
     {kLaptop},
     {},
     {0, 40, 520, 1040}},
    {"TooSmallGrowsToTheSmallestWindow", PixelBox{10, 50, 1, 1}, {kLaptop}, {}, {10, 50, 180, 320}},
    {"APlaceOnNoScreenIsTheDefault",
     PixelBox{-50000, -50000, 540, 960},
     {kLaptop},
     {},
     {667, 40, 585, 1040}},
    {"AMonitorUnpluggedIsTheDefaultOnTheOneLeft",
     PixelBox{2000, 100, 540, 960},
     {kLaptop},
     {},
     {667, 40, 585, 1040}},
    {"ACornerBarelyShowingIsNotFindable",
     PixelBox{1900, 1060, 540, 960},
     {kLaptop},
     {},
     {667, 40, 585, 1040}},
    {"NoScreenKnownIsTheCanvasSize", std::nullopt, {}, {}, {0, 0, 540, 960}},
};

class Place : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Place, IsOnAScreenAndOfASensibleSize) {
  const PlaceCase& c = GetParam();
  const PixelBox box = frontend::openingBox(c.remembered, c.screens, kPortrait, c.frame);
  EXPECT_EQ(box.x, c.expected.x);
  EXPECT_EQ(box.y, c.expected.y);
  EXPECT_EQ(box.w, c.expected.w);
  EXPECT_EQ(box.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(Frontend, Place, ::testing::ValuesIn(kPlaces),
                         testing_support::caseName<PlaceCase>);

}  // namespace
}  // namespace frontend_tests
