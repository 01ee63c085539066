// The order in which the host calls components: creation, start-up, per-frame calls.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

namespace {

using testing_support::journal;
using testing_support::Obj;
using testing_support::scene;
using Strings = std::vector<std::string>;

class Lifecycle : public testing_support::HostTest {};

TEST_F(Lifecycle, CreationsOfALoadRunBeforeAnyStartUpAndStartUpsBeforePerFrameCalls) {
  load(scene("Test", {Obj("A").component(probe).children({Obj("A1").component(probe)}),
                      Obj("B").component(probe)}));
  // Creation happens within load, before any frame runs, and goes down the tree: a parent, then
  // its children, then the next object.
  EXPECT_EQ(journal(), (Strings{"create A", "create A1", "create B"}));
  frames(1);
  // One frame holds both steps: all start-ups are done before the first update, so an update may
  // count on every object of the load having started.
  EXPECT_EQ(journal(), (Strings{"create A", "create A1", "create B", "start A", "start A1",
                                "start B", "update A", "update A1", "update B"}));
  journal().clear();
  frames(1);
  EXPECT_EQ(journal(), (Strings{"update A", "update A1", "update B"}));
}

TEST_F(Lifecycle, AnObjectHiddenAtLoadIsCreatedWhenShownAndStartsInTheNextFrame) {
  load(scene("Test", {Obj("Late").hidden().component(probe)}));
  frames(2);
  EXPECT_TRUE(journal().empty());
  object("Late").setShown(true);
  // Showing creates the component at once, outside any frame; only the start-up waits for the next
  // one.
  EXPECT_EQ(journal(), (Strings{"create Late"}));
  frames(1);
  EXPECT_EQ(journal(), (Strings{"create Late", "start Late", "update Late"}));
  // Hiding and showing again repeats neither creation nor start-up.
  journal().clear();
  object("Late").setShown(false);
  object("Late").setShown(true);
  frames(1);
  EXPECT_EQ(journal(), (Strings{"update Late"}));
}

TEST_F(Lifecycle, AShownChildUnderAHiddenParentGetsNoCallsUntilTheParentIsShown) {
  load(scene("Test", {Obj("Parent").hidden().children({Obj("Child").component(probe)})}));
  frames(3);
  EXPECT_TRUE(journal().empty());
  // The object's own flag stays set; what holds the calls back is the state worked out through its
  // parents.
  EXPECT_TRUE(object("Child").shownSelf());
  EXPECT_FALSE(object("Child").shownInHierarchy());
  object("Parent").setShown(true);
  frames(1);
  EXPECT_EQ(journal(), (Strings{"create Child", "start Child", "update Child"}));
}

TEST_F(Lifecycle, AStartUpWaitsForTheFirstFrameInWhichItsObjectIsShown) {
  load(scene("Test", {Obj("A").component(probe)}));
  object("A").setShown(false);  // hidden before its first frame
  frames(2);
  // Creation came with the load, while the object was still shown. Only the start-up is held back,
  // and it is not lost.
  EXPECT_EQ(journal(), (Strings{"create A"}));
  object("A").setShown(true);
  frames(1);
  EXPECT_EQ(journal(), (Strings{"create A", "start A", "update A"}));
}

TEST_F(Lifecycle, AFailureEndsTheOperationGoesToTheLogAndTheFrameGoesOn) {
  load(scene("Test", {Obj("A").component(probe), Obj("B").component(probe)}));
  frames(1);
  journal().clear();
  host->call(object("A"), "Probe", "Fail", std::nullopt);
  host->call(object("B"), "Probe", "Quiet", std::nullopt);
  frames(1);
  // The calls were made before the frame but run after its updates, so they wait in line until
  // then. B's call still runs after A's has failed.
  EXPECT_EQ(journal(), (Strings{"update A", "update B", "Fail A", "Quiet B"}));
  ASSERT_EQ(services.log.lines.size(), 1u);
  EXPECT_NE(services.log.lines[0].find("A/Probe.Fail: deliberate failure"), std::string::npos);
}

TEST_F(Lifecycle, InputReachesComponentsAfterThatFramesPerFrameCalls) {
  load(scene("Test", {Obj("A").component(probe, {{"UpdateOnce", false}})}));
  frames(1);
  journal().clear();
  host->call(object("A"), "Probe", "Hide", std::nullopt);
  frames(1);  // updated, then hidden by the input of the same frame
  frames(1);  // hidden: no per-frame call
  // The single update is from the first frame, where Hide ran only after the updates; the second
  // frame adds nothing.
  EXPECT_EQ(journal(), (Strings{"update A"}));
}

}  // namespace
