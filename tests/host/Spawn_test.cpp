// Templates: copies are new top-level objects; a copy with an audio clip plays when created;
// names inside a copy resolve to the copy's own objects.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

namespace {

using testing_support::journal;
using testing_support::Obj;
using testing_support::scene;
using Strings = std::vector<std::string>;

class Spawn : public testing_support::HostTest {};

TEST_F(Spawn, EachCopyIsANewTopLevelObjectThatPlaysItsClipWhenCreated) {
  host::ObjectDoc sound = Obj("Ding").audio("premio").component(probe);
  load(scene("Test",
             {Obj("Menu").children({Obj("A").component(probe, {{"Copy", std::string("Ding")}})})},
             {sound}));
  frames(1);
  journal().clear();
  host->call(object("A"), "Probe", "Spawn", std::nullopt);
  host->call(object("A"), "Probe", "Spawn", std::nullopt);
  frames(1);
  ASSERT_EQ(host->roots().size(), 3u);
  EXPECT_EQ(host->roots()[1]->name(), "Ding");
  EXPECT_EQ(host->roots()[1]->parent(), nullptr);
  EXPECT_EQ(host->spawnedCounts().at("Ding"), 2);
  ASSERT_EQ(services.audio.played.size(), 2u);
  EXPECT_EQ(services.audio.played[0].clip, "premio");
  // Created at once, started in the next frame.
  EXPECT_EQ(journal(), (Strings{"update A", "create Ding", "create Ding"}));
  frames(1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "start Ding"), 2);
}

TEST_F(Spawn, ACopyRefersToItsOwnPartsBeforeSceneObjectsOfTheSameName) {
  host::ObjectDoc templ =
      Obj("Burbuja").component(probe, {{"Other", std::string("Burbuja")}, {"Delay", 0.f}});
  load(scene("Test", {Obj("Burbuja").component(probe, {{"Copy", std::string("Burbuja")}})},
             {templ}));
  host::ObjectRef sceneObject = object("Burbuja").ref();
  host->call(object("Burbuja"), "Probe", "Spawn", std::nullopt);
  frames(1);
  ASSERT_EQ(host->roots().size(), 2u);
  host::SceneObject* copy = host->roots()[1].get();
  host->call(*copy, "Probe", "RemoveOther", std::nullopt);
  frames(1);
  EXPECT_TRUE(sceneObject) << "the copy removed itself, not the scene object of its name";
  EXPECT_EQ(host->roots().size(), 1u);
}

// The loader resolved the copy's reference to the scene object once; the object's removal
// still empties it for every copy spawned after, and the host says so.
TEST_F(Spawn, ACopySpawnedAfterASceneObjectIsRemovedReachesItNoMore) {
  using testing_support::Probe;
  host::ObjectDoc templ = Obj("Ding").component(probe, {{"Other", std::string("Meta")}});
  load(scene("Test",
             {Obj("Meta"), Obj("A").component(probe, {{"Copy", std::string("Ding")},
                                                      {"Other", std::string("Meta")},
                                                      {"Delay", 0.f}})},
             {templ}));
  frames(1);
  host->call(object("A"), "Probe", "Spawn", std::nullopt);
  frames(1);
  ASSERT_EQ(host->roots().size(), 3u);
  EXPECT_EQ(host->roots()[2]->component<Probe>()->Other.get(), host->find("Meta"));
  host->call(object("A"), "Probe", "RemoveOther", std::nullopt);
  frames(1);
  ASSERT_EQ(host->find("Meta"), nullptr);
  EXPECT_FALSE(host->roots()[1]->component<Probe>()->Other);  // the first copy's too
  services.log.lines.clear();
  host->call(object("A"), "Probe", "Spawn", std::nullopt);
  frames(1);
  ASSERT_EQ(host->roots().size(), 3u);
  EXPECT_FALSE(host->roots()[2]->component<Probe>()->Other);
  EXPECT_EQ(services.log.lines, (Strings{"Ding: field Other names \"Meta\", which is not there"}));
}

}  // namespace
