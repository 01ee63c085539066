// Fade before removal: an object whose removal is due fades out over its last seconds and is
// removed in the same frame as it would be without the fade.
#include <gtest/gtest.h>

#include "tests/host/LooksTesting.h"

namespace {

using looks::LooksTest;

TEST_F(LooksTest, AnObjectDueForRemovalFadesOutOverItsLastSecondsThenGoesOnTime) {
  loadObjects(R"(
    {"name": "Aviso", "image": {}, "transition": {"removalFade": 0.4}},
    {"name": "Icono", "parent": "Aviso", "image": {}},
    {"name": "Otro", "image": {}})");
  run(0.5);
  host->remove(object("Aviso").ref(), 1);
  host->remove(object("Otro").ref(), 1);
  ASSERT_TRUE(host->nextWork());
  EXPECT_NEAR(*host->nextWork(), 1.1, 1e-6) << "a front end that sleeps wakes for the fade";
  EXPECT_FALSE(host->animating());
  run(0.6);
  EXPECT_FLOAT_EQ(drawnOf("Aviso").item.color.a, 1);
  run(0.2);
  EXPECT_NEAR(drawnOf("Aviso").item.color.a, 0.5, 1e-3);
  EXPECT_NEAR(drawnOf("Icono").item.color.a, 0.5, 1e-3) << "with its children";
  EXPECT_TRUE(host->animating());
  EXPECT_TRUE(object("Aviso").shownInHierarchy()) << "shown for the game until it goes";
  while (host->find("Otro")) {
    EXPECT_NE(host->find("Aviso"), nullptr);
    host->runFrame(0.01);
  }
  EXPECT_EQ(host->find("Aviso"), nullptr) << "removed in the same frame as without the fade";
  EXPECT_FALSE(host->animating());
}

}  // namespace
