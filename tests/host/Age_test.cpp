// Each draw item's age since its object was last shown, and when the host says that what is
// shown moves by itself, so that a front end may sleep otherwise.
#include <gtest/gtest.h>

#include "tests/host/LooksTesting.h"

namespace {

using looks::LooksTest;

// Checks the clocks behind moving pictures: the age a draw item carries and whether the host
// reports animation. Both are read straight after setShown, with no frame between, while run lets
// the time pass.
TEST_F(LooksTest, AnItemsAgeCountsFromWhenItsObjectWasLastShownInTheHierarchy) {
  loadObjects(R"(
    {"name": "Fondo", "image": {}},
    {"name": "Panel", "shown": false, "image": {}},
    {"name": "Dentro", "parent": "Panel", "image": {}, "label": {"text": "x"}})");
  run(1);
  EXPECT_NEAR(drawnOf("Fondo").item.age, 1, 1e-6) << "shown since the load";
  object("Panel").setShown(true);
  // The child's own shown flag never changes; its age starts when the parent's showing makes it
  // visible.
  EXPECT_FLOAT_EQ(drawnOf("Dentro").item.age, 0) << "a child comes in with its parent";
  run(0.5);
  EXPECT_NEAR(drawnOf("Dentro", host::DrawItem::Kind::Text).item.age, 0.5, 1e-6);
  object("Panel").setShown(false);
  run(0.25);
  object("Panel").setShown(true);
  EXPECT_FLOAT_EQ(drawnOf("Panel").item.age, 0) << "shown again: from zero again";
  // Hiding Panel leaves this clock alone: 1 + 0.5 + 0.25 = 1.75.
  EXPECT_NEAR(drawnOf("Fondo").item.age, 1.75, 1e-6);
}

TEST_F(LooksTest, APictureThatMovesAnimatesForItsSecondsAfterItIsShownAndASpinnerAlways) {
  loadObjects(R"(
    {"name": "Confeti", "image": {"moves": 0.5}},
    {"name": "Siempre", "shown": false, "image": {"moves": -1}},
    {"name": "Rueda", "shown": false, "image": {"shape": "spinner"}},
    {"name": "Quieto", "image": {}})");
  EXPECT_TRUE(host->animating());
  run(0.5);
  EXPECT_FALSE(host->animating()) << "its seconds are over";
  EXPECT_EQ(host->nextWork(), std::nullopt);
  // Hiding and showing with no frame between is enough to restart the half second.
  object("Confeti").setShown(false);
  object("Confeti").setShown(true);
  EXPECT_TRUE(host->animating()) << "shown again, it moves again";
  // Uses up that half second again, so Confeti cannot be what keeps the host animating below.
  run(0.5);
  object("Siempre").setShown(true);
  run(30);
  EXPECT_TRUE(host->animating());
  object("Siempre").setShown(false);
  EXPECT_FALSE(host->animating());
  object("Rueda").setShown(true);
  EXPECT_TRUE(host->animating());
}

}  // namespace
