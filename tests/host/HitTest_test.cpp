// Taps reach the topmost shown object with hit-testing on; hit-testing off lets them through.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tests/support/HostFixture.h"

namespace {

using testing_support::callOf;
using testing_support::journal;
using testing_support::Obj;
using testing_support::scene;

class HitTest : public testing_support::HostTest {
 protected:
  // The cover has the same rect as the target and comes after it, so it lies on top wherever it is
  // shown. The journal is cleared after the first frame so that quietCount sees taps alone.
  void loadStack(bool coverShown, bool coverHits) {
    Obj cover("Cover", {0, 0, 200, 200});
    cover.image(coverHits);
    if (!coverShown) cover.hidden();
    load(scene("Test", {Obj("Target", {0, 0, 200, 200})
                            .component(probe)
                            .button({callOf("Target", "Probe", "Quiet")}),
                        cover}));
    frames(1);
    journal().clear();
  }
  int quietCount() {
    return static_cast<int>(std::count(journal().begin(), journal().end(), "Quiet Target"));
  }
};

struct StackCase {
  const char* name;
  bool coverShown;
  bool coverHits;
  // Name of the object expected to take the tap; it need not be a button, as with Cover.
  const char* receiver;
  int presses;
};

// Takes the parameter through WithParamInterface because HitTest already brings the test base
// class; TestWithParam would bring a second one.
class HitStack : public HitTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(HitStack, TheTopmostHitTargetReceivesTheTap) {
  const StackCase& c = GetParam();
  loadStack(c.coverShown, c.coverHits);
  // Asking for the receiver presses nothing: the count below is 1, not 2, where the tap reaches
  // Target.
  host::SceneObject* r = host->tapReceiver({100, 100});
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->name(), c.receiver);
  host->tap({100, 100});
  frames(1);
  EXPECT_EQ(quietCount(), c.presses);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HitStack,
    ::testing::Values(StackCase{"cover_on_top_swallows", true, true, "Cover", 0},
                      StackCase{"cover_without_hit_test_lets_through", true, false, "Target", 1},
                      StackCase{"hidden_cover_lets_through", false, true, "Target", 1}),
    testing_support::caseName<StackCase>);

TEST_F(HitTest, ATapOnAChildWithoutAButtonReachesTheButtonAboveIt) {
  load(scene("Test", {Obj("Button", {0, 0, 200, 200})
                          .component(probe)
                          .button({callOf("Button", "Probe", "Quiet")})
                          .children({Obj("Face", {50, 50, 20, 20}).image()})}));
  EXPECT_EQ(host->hitTest({60, 60})->name(), "Face");
  // The hit object is Face, which covers 50 to 70 both ways. The receiver is found by going up
  // from there to an object with a button. Where no button is found, as with Cover, the hit object
  // itself is the receiver.
  EXPECT_EQ(host->tapReceiver({60, 60})->name(), "Button");
  host->tap({60, 60});
  frames(1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "Quiet Button"), 1);
}

TEST_F(HitTest, ATapOutsideEveryTargetReachesNothing) {
  loadStack(true, true);
  // Both objects end at 200, so no object lies under the point and the receiver is null. The tap
  // that follows must cope with that too.
  EXPECT_EQ(host->tapReceiver({300, 300}), nullptr);
  host->tap({300, 300});
  frames(1);
  EXPECT_EQ(quietCount(), 0);
}

}  // namespace
