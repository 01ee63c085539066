// What the host tells a front end that runs frames only when needed: when its next work is
// due (routines, removals, queued input, start-ups of objects just shown) and whether what is
// shown moves by itself (effects in progress, spinners). Every case here would leave a page
// asleep with work undone, or awake for nothing, if it were wrong.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

namespace {

using testing_support::Obj;
using testing_support::scene;

class Schedule : public testing_support::HostTest {};

TEST_F(Schedule, NothingIsDueWhenOnlyInputCanChangeAnything) {
  load(scene("Test", {Obj("A").component(probe).image()}));
  frames(2);
  EXPECT_EQ(host->nextWork(), std::nullopt);
  EXPECT_FALSE(host->animating());
}

TEST_F(Schedule, QueuedInputIsDueInTheNextFrame) {
  load(scene("Test", {Obj("A").component(probe).image()}));
  frames(1);
  host->tap({10, 10});
  EXPECT_EQ(host->nextWork(), host->time());
  frames(1);
  EXPECT_EQ(host->nextWork(), std::nullopt);
}

TEST_F(Schedule, ARoutineIsDueAtItsTimeAndNotOnceCancelled) {
  load(scene("Test", {Obj("A").component(probe, {{"Delay", 1.f}})}));
  frames(1);
  host->call(object("A"), "Probe", "Wait", std::nullopt);
  frames(1);
  const double started = host->time();
  ASSERT_TRUE(host->nextWork());
  EXPECT_NEAR(*host->nextWork(), started + 1, 1e-9);
  host->call(object("A"), "Probe", "Cancel", std::nullopt);
  frames(1);
  EXPECT_EQ(host->nextWork(), std::nullopt);
}

TEST_F(Schedule, ADelayedRemovalIsDueAtItsTime) {
  load(scene("Test",
             {Obj("A").component(probe, {{"Delay", 2.f}, {"Other", std::string("B")}}), Obj("B")}));
  frames(1);
  host->call(object("A"), "Probe", "RemoveOther", std::nullopt);
  frames(1);
  ASSERT_TRUE(host->nextWork());
  EXPECT_NEAR(*host->nextWork(), host->time() + 2, 1e-9) << "requested in this frame";
}

TEST_F(Schedule, AStartUpIsDueOnlyOnceItsObjectIsShown) {
  load(scene("Test", {Obj("A").hidden().component(probe)}));
  frames(1);
  EXPECT_EQ(host->nextWork(), std::nullopt) << "a hidden object's start-up waits for it";
  object("A").setShown(true);
  EXPECT_EQ(host->nextWork(), host->time());
  frames(1);
  EXPECT_EQ(host->nextWork(), std::nullopt);
}

TEST_F(Schedule, AnEffectMovesForItsDurationThenHoldsStill) {
  load(scene("Test", {Obj("A").image().trigger("Pulso", host::Effect::Pulse)}));
  frames(1);
  EXPECT_FALSE(host->animating());
  object("A").animator()->setTrigger("Pulso");
  EXPECT_TRUE(host->animating()) << "from the instant it is fired, when its pose is still 1";
  host->runFrame(0.2);
  EXPECT_TRUE(host->animating());
  host->runFrame(0.1);
  EXPECT_FALSE(host->animating());
}

TEST_F(Schedule, AShownSpinnerTurnsAHiddenOneDoesNot) {
  Obj spinner("Rueda");
  spinner.image().doc.image->shape = host::Shape::Spinner;
  load(scene("Test", {Obj("Panel").hidden().children({spinner})}));
  frames(1);
  EXPECT_FALSE(host->animating());
  object("Panel").setShown(true);
  EXPECT_TRUE(host->animating());
}

}  // namespace
