// Show and hide transitions: the game sees an object shown or hidden at once; only the draw
// list brings it in, and takes it out as an afterimage that nothing can tap.
#include <gtest/gtest.h>

#include "tests/host/LooksTesting.h"
#include "tests/support/CaseName.h"

namespace {

using looks::LooksTest;
using testing_support::caseName;

// A card of 100 x 200 at (100, 100), hidden at first, with one child.
std::string card(const std::string& transition) {
  return R"({"name": "Carta", "rect": [100, 100, 100, 200], "shown": false, "image": {},
             "transition": )" +
         transition + R"(},
            {"name": "Texto", "parent": "Carta", "label": {"text": "hola"}})";
}

TEST_F(LooksTest, AShownObjectIsShownAtOnceAndDrawnComingInOverTheDuration) {
  loadObjects(card(R"({"in": "fade", "duration": 0.2, "ease": "linear"})"));
  run(0.5);
  object("Carta").setShown(true);
  EXPECT_TRUE(object("Carta").shownInHierarchy());
  EXPECT_EQ(host->hitTest({150, 150}), &object("Carta")) << "taps reach it from the start";
  EXPECT_FLOAT_EQ(drawnOf("Carta").item.color.a, 0);
  run(0.1);
  EXPECT_NEAR(drawnOf("Carta").item.color.a, 0.5, 1e-4);
  EXPECT_NEAR(drawnOf("Texto", host::DrawItem::Kind::Text).item.color.a, 0.5, 1e-4)
      << "its children come in with it";
  EXPECT_TRUE(host->animating());
  run(0.1);
  EXPECT_FLOAT_EQ(drawnOf("Carta").item.color.a, 1);
  EXPECT_FALSE(host->animating());
}

struct Midway {
  const char* name;
  const char* kind;
  host::Rect rect;  // drawn half-way in (linear)
  float alpha;
};
using testing_support::PrintTo;

class TransitionKinds : public LooksTest, public ::testing::WithParamInterface<Midway> {};

TEST_P(TransitionKinds, HalfWayIn) {
  loadObjects(card(std::string(R"({"in": ")") + GetParam().kind +
                   R"(", "duration": 0.2, "ease": "linear"})"));
  run(0.1);
  object("Carta").setShown(true);
  run(0.1);
  const host::DrawItem item = drawnOf("Carta").item;
  const host::Rect want = GetParam().rect;
  EXPECT_NEAR(item.rect.x, want.x, 1e-3);
  EXPECT_NEAR(item.rect.y, want.y, 1e-3);
  EXPECT_NEAR(item.rect.w, want.w, 1e-3);
  EXPECT_NEAR(item.rect.h, want.h, 1e-3);
  EXPECT_NEAR(item.color.a, GetParam().alpha, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Looks, TransitionKinds,
    ::testing::Values(Midway{"fade", "fade", {100, 100, 100, 200}, 0.5f},
                      Midway{"slide_from_the_left", "slideLeft", {50, 100, 100, 200}, 0.5f},
                      Midway{"slide_from_the_right", "slideRight", {150, 100, 100, 200}, 0.5f},
                      Midway{"slide_from_the_top", "slideTop", {100, 0, 100, 200}, 0.5f},
                      Midway{"slide_from_the_bottom", "slideBottom", {100, 200, 100, 200}, 0.5f},
                      // 92.5 % of its size about its centre (150, 200)
                      Midway{"scale", "scale", {103.75f, 107.5f, 92.5f, 185}, 0.5f}),
    caseName<Midway>);

// With less motion asked for (the front end's value), every kind comes in by its fade alone:
// half-way in it stands where it will stay, half seen; and so it goes out.
TEST_P(TransitionKinds, HalfWayInAndOutWithLessMotionIsAFadeInPlace) {
  loadObjects(card(std::string(R"({"in": ")") + GetParam().kind + R"(", "out": ")" +
                   GetParam().kind + R"(", "duration": 0.2, "ease": "linear"})"));
  host->setValue(host::kReducedMotion, "1");
  run(0.1);
  object("Carta").setShown(true);
  for (int step = 0; step < 2; ++step) {
    run(0.1);
    if (step == 1) {
      object("Carta").setShown(false);
      run(0.1);
    }
    const host::DrawItem item = drawnOf("Carta").item;
    EXPECT_NEAR(item.rect.x, 100, 1e-3) << step;
    EXPECT_NEAR(item.rect.y, 100, 1e-3) << step;
    EXPECT_NEAR(item.rect.w, 100, 1e-3) << step;
    EXPECT_NEAR(item.rect.h, 200, 1e-3) << step;
    EXPECT_NEAR(item.color.a, 0.5, 1e-4) << step;
  }
}

TEST_F(LooksTest, AnEasingCurveShapesTheWayIn) {
  loadObjects(card(R"({"in": "fade", "duration": 0.2, "ease": "outCubic"})"));
  run(0.1);
  object("Carta").setShown(true);
  run(0.1);
  EXPECT_NEAR(drawnOf("Carta").item.color.a, 0.875, 1e-4) << "1 - (1 - 0.5)^3";
}

TEST_F(LooksTest, AHiddenObjectLeavesAnAfterimageThatNothingCanTap) {
  loadObjects(R"({"name": "Fondo", "image": {}},)" +
              card(R"({"out": "fade", "duration": 0.2, "ease": "linear"})"));
  object("Carta").setShown(true);
  run(0.5);
  object("Carta").setShown(false);
  EXPECT_FALSE(object("Carta").shownInHierarchy());
  EXPECT_EQ(host->hitTest({150, 150}), &object("Fondo")) << "taps pass through the afterimage";
  run(0.05);
  EXPECT_NEAR(drawnOf("Carta").item.color.a, 0.75, 1e-4);
  EXPECT_NEAR(drawnOf("Texto", host::DrawItem::Kind::Text).item.color.a, 0.75, 1e-4)
      << "with its children";
  EXPECT_TRUE(host->animating());
  run(0.15);
  EXPECT_FALSE(drawnOf("Carta").drawn);
  EXPECT_FALSE(host->animating());
  object("Carta").setShown(true);
  object("Carta").setShown(false);
  object("Carta").setShown(true);
  EXPECT_FLOAT_EQ(drawnOf("Carta").item.color.a, 1) << "shown again: no afterimage, no way in";
}

TEST_F(LooksTest, HidingAnAncestorTakesTheObjectAwayWithIt) {
  loadObjects(R"({"name": "Pantalla"},)" +
              card(R"({"out": "fade"})").replace(0, 1, R"({"parent": "Pantalla", )"));
  object("Carta").setShown(true);
  run(0.5);
  object("Pantalla").setShown(false);
  EXPECT_FALSE(drawnOf("Carta").drawn);
  EXPECT_FALSE(host->animating());
}

// Whatever a load shows or hides, and the first frame's start-ups after it, the scene starts
// still: no transition runs and no afterimage is drawn.
TEST_F(LooksTest, ASceneLoadStartsWithNoTransitionRunning) {
  loadObjects(R"(
    {"name": "Menu", "image": {}, "transition": {"in": "fade", "out": "fade"}},
    {"name": "Otra", "image": {}, "shown": false, "transition": {"in": "fade", "out": "fade"}},
    {"name": "Oculta", "image": {}, "transition": {"in": "fade", "out": "fade"}})");
  EXPECT_FLOAT_EQ(drawnOf("Menu").item.color.a, 1);
  EXPECT_FALSE(host->animating());
  // As start-ups in the first frame would.
  object("Oculta").setShown(false);
  object("Otra").setShown(true);
  host->runFrame(0.01);
  object("Otra").setShown(false);
  object("Otra").setShown(true);
  EXPECT_FALSE(drawnOf("Oculta").drawn);
  EXPECT_FLOAT_EQ(drawnOf("Otra").item.color.a, 1);
  EXPECT_FALSE(host->animating());
  host->runFrame(0.01);
  object("Menu").setShown(false);
  EXPECT_TRUE(drawnOf("Menu").drawn) << "from the second frame on, transitions run";
  EXPECT_TRUE(host->animating());
}

}  // namespace
