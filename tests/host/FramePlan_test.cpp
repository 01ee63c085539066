// When the page runs the next frame, and how far a frame moves game time: an idle game asks
// for nothing, a change or an effect asks for the next refresh, timed work for a timer, and a
// page woken late never skips past the work it waited for.
#include <gtest/gtest.h>

#include <optional>

#include "host/FramePlan.h"
#include "tests/support/CaseName.h"

namespace frame_plan_tests {
namespace {

using host::FrameState;
using testing_support::PrintTo;

struct WishCase {
  const char* name;
  FrameState state;
  double wish;
};

const WishCase kWishes[] = {
    {"IdleWaitsForInput", {false, false, false, 10, std::nullopt}, -1},
    {"AChangedPictureMayChangeAgain", {true, false, false, 10, std::nullopt}, 0},
    {"AnEffectMoves", {false, true, false, 10, std::nullopt}, 0},
    {"WorkDoneIsSeenByTheNextFramesCalls", {false, false, true, 10, std::nullopt}, 0},
    {"TimedWorkWakesByTimer", {false, false, false, 10, 11.5}, 1500},
    {"TimedWorkRoundsUp", {false, false, false, 10, 10.0201}, 21},
    {"WorkDueNowRunsAtTheNextRefresh", {false, false, false, 10, 10}, 0},
    {"WorkOverdueRunsAtTheNextRefresh", {false, false, false, 10, 9}, 0},
};

class Wish : public ::testing::TestWithParam<WishCase> {};

TEST_P(Wish, FollowsWhatTheHostHasToDo) {
  EXPECT_DOUBLE_EQ(host::nextFrameWish(GetParam().state), GetParam().wish);
}

INSTANTIATE_TEST_SUITE_P(FramePlan, Wish, ::testing::ValuesIn(kWishes),
                         testing_support::caseName<WishCase>);

TEST(FrameClock, TheFirstFrameIsASixtiethAndTheNextFollowThePagesTime) {
  host::FrameClock clock;
  EXPECT_DOUBLE_EQ(clock.step(5000, 0, std::nullopt), 1.0 / 60);
  EXPECT_NEAR(clock.step(5016, 0, std::nullopt), 0.016, 1e-9);
  EXPECT_NEAR(clock.step(5066, 0, std::nullopt), 0.050, 1e-9);
}

TEST(FrameClock, AStallOrASleepMovesAtMostATenthOfASecondWithNothingDue) {
  host::FrameClock clock;
  clock.step(0, 0, std::nullopt);
  EXPECT_DOUBLE_EQ(clock.step(60'000, 0, std::nullopt), host::FrameClock::kMostStep);
}

TEST(FrameClock, AWaitEndsWhenDueHoweverLateThePageWakes) {
  host::FrameClock clock;
  clock.step(0, 3, std::nullopt);
  // A one-second wait: the page's timer fires on time, or a throttled page wakes a minute on.
  EXPECT_NEAR(clock.step(1000, 3, 4), 1.0, 1e-9);
  clock.forget();
  clock.step(0, 3, std::nullopt);
  EXPECT_NEAR(clock.step(60'000, 3, 4), 1.0, 1e-9) << "never past the work it waited for";
}

TEST(FrameClock, APageClockThatGoesBackOrIsNotANumberNeverMovesTimeBack) {
  host::FrameClock clock;
  clock.step(1000, 0, std::nullopt);
  EXPECT_DOUBLE_EQ(clock.step(900, 0, std::nullopt), 0);
  clock.forget();
  EXPECT_DOUBLE_EQ(clock.step(std::numeric_limits<double>::quiet_NaN(), 0, std::nullopt),
                   host::FrameClock::kFirstStep);
}

}  // namespace
}  // namespace frame_plan_tests
