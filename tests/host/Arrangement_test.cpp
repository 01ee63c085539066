// A scene's second arrangement, for outputs wider than tall: every object stands where its
// wideRect (or its rect, in its parent's wide rectangle) puts it, the draw list's canvas is
// the wide one, taps find objects where they are drawn, copies spawned later come in the
// arrangement of the moment, and the game's state does not change when the arrangement does.
#include <gtest/gtest.h>

#include "tests/host/LooksTesting.h"

namespace looks {
namespace {

constexpr const char* kScene = R"({"scene": "Test", "canvas": [540, 960], "wideCanvas": [960, 540],
  "objects": [
    {"name": "Pantalla", "rect": [0, 70, 540, 890], "wideRect": [0, 70, 960, 470], "image": {}},
    {"name": "Boton", "parent": "Pantalla", "rect": [20, 800, 200, 64], "wideRect": [740, 400, 200, 64],
     "image": {}, "button": {"calls": [{"object": "Marca", "setActive": true}]}},
    {"name": "Titulo", "parent": "Pantalla", "rect": [20, 10, 500, 50], "label": {"text": "t"}},
    {"name": "Marca", "rect": [0, 0, 10, 10], "shown": false}],
  "templates": [{"name": "Copia", "rect": [10, 10, 50, 50], "wideRect": [900, 10, 50, 50]}]})";

host::Rect rectOf(const host::SceneObject& o) {
  return o.rect();
}

void expectRect(const host::Rect& r, host::Rect want, const char* what) {
  EXPECT_FLOAT_EQ(r.x, want.x) << what;
  EXPECT_FLOAT_EQ(r.y, want.y) << what;
  EXPECT_FLOAT_EQ(r.w, want.w) << what;
  EXPECT_FLOAT_EQ(r.h, want.h) << what;
}

TEST_F(LooksTest, EveryObjectStandsWhereTheArrangementOfTheMomentPutsIt) {
  load(host::parseScene(kScene, "t.json", registry));
  expectRect(rectOf(object("Boton")), {20, 870, 200, 64}, "tall");
  EXPECT_FLOAT_EQ(draw().canvas.x, 540);

  host->setWide(true);
  EXPECT_TRUE(host->wide());
  expectRect(rectOf(object("Boton")), {740, 470, 200, 64}, "its own wide rectangle");
  expectRect(rectOf(object("Titulo")), {20, 80, 500, 50}, "its rect, in its parent's wide one");
  const host::DrawList list = draw();
  EXPECT_FLOAT_EQ(list.canvas.x, 960);
  EXPECT_FLOAT_EQ(list.canvas.y, 540);
  EXPECT_EQ(host->tapReceiver({840, 500}), &object("Boton")) << "a tap finds it where it is drawn";
  EXPECT_EQ(host->tapReceiver({120, 900}), nullptr) << "and not where it was";
  host->tap({840, 500});
  frames(1);
  EXPECT_TRUE(object("Marca").shownSelf());

  host->spawn(&host->currentScene()->templates[0]);
  frames(1);
  expectRect(rectOf(*host->find("Copia")), {900, 10, 50, 50}, "a copy comes in wide");
  host->loadScene("Test");
  expectRect(rectOf(object("Boton")), {740, 470, 200, 64}, "a load keeps the arrangement");

  host->setWide(false);
  expectRect(rectOf(object("Boton")), {20, 870, 200, 64}, "tall again");
  EXPECT_FLOAT_EQ(draw().canvas.x, 540);
}

TEST_F(LooksTest, AScenesWithoutAWideArrangementStaysAsItIs) {
  loadObjects(R"({"name": "Boton", "rect": [20, 800, 200, 64]})");
  host->setWide(true);
  EXPECT_FALSE(host->wide());
  expectRect(rectOf(object("Boton")), {20, 800, 200, 64}, "no second arrangement");
  EXPECT_FLOAT_EQ(draw().canvas.x, 540);
}

TEST_F(LooksTest, AWideRectNeedsAWideCanvas) {
  try {
    loadObjects(R"({"name": "Boton", "rect": [20, 800, 200, 64], "wideRect": [0, 0, 1, 1]})");
    FAIL() << "accepted";
  } catch (const host::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find(
                  R"(objects[0] "Boton": wideRect: the scene has no wide arrangement)"),
              std::string::npos)
        << e.what();
  }
  try {
    load(host::parseScene(R"({"scene": "T", "wideCanvas": [960], "objects": [{"name": "A"}]})",
                          "t.json", registry));
    FAIL() << "accepted";
  } catch (const host::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("wideCanvas: expected 2 numbers [width, height], got 1"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace looks
