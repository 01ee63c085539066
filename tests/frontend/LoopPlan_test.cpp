// The window's loop after a frame: it draws only a changed picture (or one the system threw
// away), runs the next frame at once while anything moves or was done, waits for the game's
// next timed work or for input otherwise; and frames start a period apart whatever vsync does.
#include <gtest/gtest.h>

#include <optional>

#include "app/frontend/LoopPlan.h"
#include "tests/support/CaseName.h"

namespace frontend_tests {
namespace {

using host::FrameState;
using testing_support::PrintTo;

struct StepCase {
  const char* name;
  FrameState state;
  bool mustRedraw;
  bool draw;
  int waitMs;
};

const StepCase kSteps[] = {
    {"IdleNeitherDrawsNorWakesBeforeInput",
     {false, false, false, 3, std::nullopt},
     false,
     false,
     -1},
    {"AChangedPictureIsDrawnAndTheNextFrameFollows",
     {true, false, false, 3, std::nullopt},
     false,
     true,
     0},
    {"AnExposedWindowIsDrawnAgainThenRests",
     {false, false, false, 3, std::nullopt},
     true,
     true,
     -1},
    {"AnEffectThatMovesRunsFramesButAStillPictureIsNotDrawn",
     {false, true, false, 3, std::nullopt},
     false,
     false,
     0},
    {"WorkDoneRunsTheNextFrame", {false, false, true, 3, std::nullopt}, false, false, 0},
    {"TheHintsOneSecondWaitsForItsRoutine", {false, false, false, 3, 4}, false, false, 1000},
    {"AWaitRoundsUpSoItNeverWakesBeforeTheWork", {false, false, false, 3, 3.0004}, false, false, 1},
    {"WorkDueNowRunsTheNextFrame", {false, false, false, 3, 3}, false, false, 0},
    {"WorkDaysAwayIsWaitedForInPieces",
     {false, false, false, 0, 1e7},
     false,
     false,
     frontend::kLongestWaitMs},
};

class Step : public ::testing::TestWithParam<StepCase> {};

TEST_P(Step, FollowsThePictureAndWhatTheGameHasToDo) {
  const StepCase& c = GetParam();
  const frontend::LoopStep step = frontend::planStep(c.state, c.mustRedraw);
  EXPECT_EQ(step.draw, c.draw);
  EXPECT_EQ(step.waitMs, c.waitMs);
}

INSTANTIATE_TEST_SUITE_P(Frontend, Step, ::testing::ValuesIn(kSteps),
                         testing_support::caseName<StepCase>);

TEST(Pacer, FramesStartAPeriodApartWhateverThePresentTook) {
  frontend::Pacer pacer(100);
  EXPECT_EQ(pacer.sleepBefore(1000), 0u) << "the first frame starts at once";
  // A present that returned at once (vsync claimed, not done): the rest of the period is slept.
  EXPECT_EQ(pacer.sleepBefore(1002), 98u);
  // Frames keep to the period's grid, not to when each one ended.
  EXPECT_EQ(pacer.sleepBefore(1130), 70u);
  EXPECT_EQ(pacer.sleepBefore(1300), 0u);
}

TEST(Pacer, ALateFrameStartsAtOnceAndTheCountStartsAfreshFromIt) {
  frontend::Pacer pacer(100);
  pacer.sleepBefore(0);
  EXPECT_EQ(pacer.sleepBefore(5000), 0u) << "after a long rest: no rush to catch up";
  EXPECT_EQ(pacer.sleepBefore(5010), 90u);
}

}  // namespace
}  // namespace frontend_tests
