// Removal at the end of the frame or after a delay, children included.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

namespace {

using testing_support::Obj;
using testing_support::scene;

class Removal : public testing_support::HostTest {};

TEST_F(Removal, AnObjectGoesWithItsChildrenOnceItsDelayHasPassedInGameTime) {
  load(scene("Test", {Obj("A").component(probe, {{"Other", std::string("Box")}, {"Delay", 2.1f}}),
                      Obj("Box").children({Obj("Inner")})}));
  // Both refs are taken before the removal, because the name lookup could no longer produce them
  // afterwards. A ref turns false once its object is gone.
  host::ObjectRef box = object("Box").ref();
  host::ObjectRef inner = object("Inner").ref();
  host->call(object("A"), "Probe", "RemoveOther", std::nullopt);
  frames(1);  // scheduled at the time of this frame
  // At 1/60 s a frame, 125 frames after scheduling make 2.083 s, still short of the delay; one
  // more reaches 126 / 60 = 2.1 s.
  frames(125);
  EXPECT_TRUE(box) << "2.1 s after scheduling is 126 frames, not 125";
  frames(1);
  EXPECT_FALSE(box);
  EXPECT_FALSE(inner);
  EXPECT_EQ(host->find("Inner"), nullptr);
}

TEST_F(Removal, ZeroDelayRemovesAtTheEndOfTheSameFrame) {
  load(scene("Test", {Obj("A").component(probe, {{"Other", std::string("Box")}, {"Delay", 0.f}}),
                      Obj("Box")}));
  host::ObjectRef box = object("Box").ref();
  host->call(object("A"), "Probe", "RemoveOther", std::nullopt);
  frames(1);
  EXPECT_FALSE(box);
}

TEST_F(Removal, ShowingOrHidingARemovedObjectDoesNothing) {
  load(scene("Test", {Obj("Box").component(probe)}));
  host::ObjectRef box = object("Box").ref();
  host->remove(box);
  frames(1);
  // Both calls go through a ref whose object is already gone, so they must neither crash nor put
  // the box back among the roots.
  box.setShown(true);
  box.setShown(false);
  EXPECT_FALSE(box.shownInHierarchy());
  EXPECT_TRUE(host->roots().empty());
}

}  // namespace
