// Tweens of animator parameters: position, scale and alpha from -> to with easing, started by
// a trigger or a bool's change to true, moving the parameter's target with its children.
#include <gtest/gtest.h>

#include "tests/host/LooksTesting.h"

namespace {

using looks::LooksTest;

constexpr const char* kMinigame = R"(
  {"name": "Juego", "animator": {"parameters": [
     {"name": "Toca", "kind": "trigger", "target": "Contador",
      "tween": {"scale": [2, 1], "duration": 0.2, "ease": "linear"}},
     {"name": "Entra", "kind": "bool", "target": "Carta",
      "tween": {"y": [40, 0], "alpha": [0, 1], "duration": 0.2, "ease": "linear"}},
     {"name": "Sube", "kind": "trigger", "target": "Carta",
      "tween": {"x": [0, 30], "duration": 0.1}}]}},
  {"name": "Contador", "rect": [100, 100, 100, 100], "image": {}},
  {"name": "Cifra", "parent": "Contador", "rect": [140, 140, 20, 20], "label": {"text": "7"}},
  {"name": "Carta", "rect": [0, 300, 100, 100], "image": {}})";

TEST_F(LooksTest, ATriggersTweenPlaysFromEachFiringOnItsTargetAndChildren) {
  loadObjects(kMinigame);
  host::Animator& a = *object("Juego").animator();
  EXPECT_FALSE(host->animating());
  a.setTrigger("Toca");
  EXPECT_FLOAT_EQ(drawnOf("Contador").item.rect.w, 200) << "starts at `from` at once";
  EXPECT_TRUE(host->animating());
  run(0.1);
  const host::DrawItem half = drawnOf("Contador").item;
  EXPECT_NEAR(half.rect.w, 150, 1e-3);
  EXPECT_NEAR(half.rect.x + half.rect.w / 2, 150, 1e-3) << "about its centre";
  EXPECT_NEAR(drawnOf("Cifra", host::DrawItem::Kind::Text).item.rect.w, 30, 1e-3);
  run(0.1);
  EXPECT_FLOAT_EQ(drawnOf("Contador").item.rect.w, 100);
  EXPECT_FALSE(host->animating());
  a.setTrigger("Toca");
  EXPECT_FLOAT_EQ(drawnOf("Contador").item.rect.w, 200) << "again from the start";
  EXPECT_EQ(a.triggerCount("Toca"), 2) << "what the game asked is recorded as ever";
}

TEST_F(LooksTest, ABoolsTweenPlaysFromItsChangeToTrueAndRestsWhileFalse) {
  loadObjects(kMinigame);
  host::Animator& a = *object("Juego").animator();
  a.setBool("Entra", true);
  run(0.1);
  const host::DrawItem half = drawnOf("Carta").item;
  EXPECT_NEAR(half.rect.y, 320, 1e-3);
  EXPECT_NEAR(half.color.a, 0.5, 1e-4);
  run(0.5);
  EXPECT_FLOAT_EQ(drawnOf("Carta").item.rect.y, 300);
  EXPECT_FALSE(host->animating());
  a.setBool("Entra", false);
  EXPECT_FLOAT_EQ(drawnOf("Carta").item.color.a, 1);
  EXPECT_FALSE(host->animating()) << "a bool going false starts nothing";
}

TEST_F(LooksTest, ATweenHoldsAtItsEndAndTweensOfOneTargetAddUp) {
  loadObjects(kMinigame);
  host::Animator& a = *object("Juego").animator();
  a.setTrigger("Sube");
  run(1);
  EXPECT_FLOAT_EQ(drawnOf("Carta").item.rect.x, 30) << "holds at `to`";
  a.setBool("Entra", true);
  run(0.1);
  EXPECT_NEAR(drawnOf("Carta").item.rect.x, 30, 1e-3);
  EXPECT_NEAR(drawnOf("Carta").item.rect.y, 320, 1e-3);
}

}  // namespace
