// A stack: shown children drawn one below another in the order they were shown, so that
// notices that come at once do not cover each other. Hit-tests see them where scene data
// puts them.
#include <gtest/gtest.h>

#include "tests/host/LooksTesting.h"

namespace {

using looks::LooksTest;

constexpr const char* kNotices = R"(
  {"name": "Avisos", "rect": [20, 100, 500, 400], "stack": {"gap": 10}},
  {"name": "A", "parent": "Avisos", "rect": [0, 0, 500, 80], "shown": false, "image": {},
   "transition": {"out": "fade", "duration": 0.2}},
  {"name": "B", "parent": "Avisos", "rect": [0, 0, 500, 60], "shown": false, "image": {}},
  {"name": "TextoB", "parent": "B", "rect": [10, 10, 100, 20], "label": {"text": "b"}},
  {"name": "C", "parent": "Avisos", "rect": [0, 0, 500, 50], "shown": false, "image": {}})";

TEST_F(LooksTest, AStackDrawsItsShownChildrenOneBelowAnotherInTheOrderTheyWereShown) {
  loadObjects(kNotices);
  run(0.5);
  object("B").setShown(true);
  run(0.1);
  object("C").setShown(true);
  object("A").setShown(true);  // in the same frame as C: tree order
  const host::DrawList list = draw();
  EXPECT_FLOAT_EQ(itemOf(list, "B")->rect.y, 100);
  EXPECT_FLOAT_EQ(itemOf(list, "TextoB", host::DrawItem::Kind::Text)->rect.y, 110)
      << "children move with it";
  EXPECT_FLOAT_EQ(itemOf(list, "A")->rect.y, 170);
  EXPECT_FLOAT_EQ(itemOf(list, "C")->rect.y, 260);
  EXPECT_FLOAT_EQ(itemOf(list, "C")->rect.x, 20);
  EXPECT_EQ(object("C").rect().y, 100) << "the scene's rectangle stays";
  EXPECT_EQ(host->hitTest({30, 265}), nullptr) << "hit-tests see scene rectangles";
  EXPECT_EQ(host->hitTest({30, 105}), &object("C"));
}

TEST_F(LooksTest, AStackKeepsAnAfterimageInItsPlaceAndClosesUpOnceItIsGone) {
  loadObjects(kNotices);
  run(0.5);
  object("A").setShown(true);
  object("B").setShown(true);
  run(0.1);
  object("A").setShown(false);
  EXPECT_FLOAT_EQ(itemOf(draw(), "B")->rect.y, 190) << "below the afterimage";
  run(0.3);
  EXPECT_EQ(itemOf(draw(), "A"), nullptr);
  EXPECT_FLOAT_EQ(itemOf(draw(), "B")->rect.y, 100);
}

}  // namespace
