// A scene load by name: deferred to the end of the frame, rebuilding every object and
// component, keeping process-wide state.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

namespace {

using testing_support::journal;
using testing_support::Obj;
using testing_support::Probe;
using testing_support::scene;
using Strings = std::vector<std::string>;

class SceneLoad : public testing_support::HostTest {};

TEST_F(SceneLoad, ALoadWaitsForTheEndOfTheFrameAndTheOperationGoesOnFirst) {
  load(scene("Test", {Obj("A").component(probe), Obj("B").hidden().component(probe)}));
  frames(1);
  journal().clear();
  Probe::counted = 0;
  host::ObjectRef before = object("A").ref();
  object("B").setShown(true);  // runtime state that a load must forget
  // Showing B may write to the journal too, so it is cleared again and the list below holds only
  // what the coming frame does.
  journal().clear();

  // The entries of these calls follow the start and update entries, in request order, and the new
  // scene is built last. B starts in this frame because it was just shown, and it has no create
  // entry because the scene data hides it again.
  host->call(object("A"), "Probe", "Count", std::nullopt);
  host->call(object("A"), "Probe", "Reload", std::nullopt);
  host->call(object("A"), "Probe", "Quiet", std::nullopt);  // same frame, still the old scene
  frames(1);
  EXPECT_EQ(journal(),
            (Strings{"start B", "update A", "update B", "after-reload A", "Quiet A", "create A"}));
  EXPECT_FALSE(before) << "every object of the old scene is gone";
  EXPECT_FALSE(object("B").shownSelf()) << "objects come back as the scene data has them";
  EXPECT_EQ(Probe::counted, 1) << "process-wide state survives the load";
  // The load at the top of the test and the reload make 2.
  EXPECT_EQ(host->loadsDone(), 2);

  journal().clear();
  // A was rebuilt at the very end of the last frame, so its start falls in this one.
  frames(1);
  EXPECT_EQ(journal(), (Strings{"start A", "update A"}));
}

TEST_F(SceneLoad, ALoadDropsPendingRoutinesAndRemovals) {
  load(scene("Test", {Obj("A").component(probe, {{"Other", std::string("B")}, {"Delay", 0.5f}}),
                      Obj("B")}));
  host->call(object("A"), "Probe", "Wait", std::nullopt);
  host->call(object("A"), "Probe", "RemoveOther", std::nullopt);
  host->call(object("A"), "Probe", "Reload", std::nullopt);
  // Both delays are 0.5 s, or 30 frames, so 120 frames would reveal a step or a removal that
  // outlived the load.
  frames(120);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "step A"), 0);
  EXPECT_NE(host->find("B"), nullptr);
}

TEST_F(SceneLoad, AnUnknownSceneNameIsLoggedAndNothingChanges) {
  load(scene("Test", {Obj("A").component(probe)}));
  host::ObjectRef a = object("A").ref();
  host->loadScene("Otra");
  frames(1);
  EXPECT_TRUE(a);
  ASSERT_EQ(services.log.lines.size(), 1u);
  EXPECT_NE(services.log.lines[0].find("Otra"), std::string::npos);
}

}  // namespace
