// Timed routines run in game time, in a later frame, and can be cancelled per component.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tests/support/HostFixture.h"

namespace {

using testing_support::journal;
using testing_support::Obj;
using testing_support::scene;

class Routines : public testing_support::HostTest {
 protected:
  // Frames run until the routine's step shows in the journal; -1 if it never does.
  int framesUntilStep(int limit) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (std::count(journal().begin(), journal().end(), "step A")) return i;
    }
    return -1;
  }
};

struct DelayCase {
  const char* name;
  float delay;
  int frame;  // the frame (1/60 s each, counted from the request) in which the step runs
};

class RoutineDelays : public Routines, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(RoutineDelays, AStepRunsInTheFirstFrameAtOrPastItsDelay) {
  load(scene("Test",
             {Obj("A").component(probe, {{"Delay", GetParam().delay}, {"UpdateOnce", true}})}));
  frames(1);
  host->call(object("A"), "Probe", "Wait", std::nullopt);
  frames(1);  // the request's own frame: the routine starts, its step waits
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "step A"), 0);
  EXPECT_EQ(framesUntilStep(200) + 1, GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Table, RoutineDelays,
                         ::testing::Values(DelayCase{"zero", 0, 2},
                                           DelayCase{"two_hundredths", 0.02f, 3},
                                           DelayCase{"one_second", 1, 61}),
                         testing_support::caseName<DelayCase>);

TEST_F(Routines, CancellingStopsEveryPendingStepOfThatComponentOnly) {
  load(scene("Test", {Obj("A").component(probe), Obj("B").component(probe)}));
  host->call(object("A"), "Probe", "Wait", std::nullopt);
  host->call(object("A"), "Probe", "Wait", std::nullopt);
  host->call(object("B"), "Probe", "Wait", std::nullopt);
  frames(30);
  host->call(object("A"), "Probe", "Cancel", std::nullopt);
  frames(60);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "step A"), 0);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "step B"), 1);
}

TEST_F(Routines, RoutinesFollowGameTimeNotFrameCount) {
  load(scene("Test", {Obj("A").component(probe)}));
  host->call(object("A"), "Probe", "Wait", std::nullopt);
  host->runFrame(0.5);  // the request
  host->runFrame(0.4);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "step A"), 0);
  host->runFrame(0.6);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "step A"), 1);
}

TEST_F(Routines, ARemovedObjectsRoutinesNeverRun) {
  load(scene("Test", {Obj("A").component(probe)}));
  host->call(object("A"), "Probe", "Wait", std::nullopt);
  frames(1);
  host->remove(object("A").ref());
  frames(120);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "step A"), 0);
}

}  // namespace
