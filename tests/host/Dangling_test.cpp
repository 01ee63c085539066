// Links between scene objects that may outlive their targets: an animator that moves another
// object, a pending start-up, a parent, the templates of a loaded scene. Each case removes or
// replaces the target and then uses the link; under the sanitizers a stale pointer fails here.
#include <gtest/gtest.h>

#include "host/Component.h"
#include "tests/support/HostFixture.h"

namespace {

using testing_support::callOf;
using testing_support::journal;
using testing_support::Obj;
using testing_support::scene;
using testing_support::setActiveOf;
using Strings = std::vector<std::string>;

// Loads the current scene again from inside an operation, then asks whether its own object
// is shown: the object outlives the load only because the call that runs holds it.
class Reloader : public host::Component {
 public:
  void ReloadAndLook() {
    host().loadScene(host().currentScene()->name);
    journal().push_back(object().shownInHierarchy() ? "shown" : "hidden");
  }
};

class Dangling : public testing_support::HostTest {
 protected:
  host::DrawList draw() {
    host::DrawList list;
    host->buildDrawList(list);
    return list;
  }
  const host::DrawItem* imageOf(const host::DrawList& list, std::string_view name) {
    for (const auto& item : list.items)
      if (item.object->name() == name && item.kind == host::DrawItem::Kind::Image) return &item;
    return nullptr;
  }
};

TEST_F(Dangling, AnAnimatorRemovedMovesItsTargetNoMore) {
  load(scene("Test", {Obj("Animador").trigger("Toca", host::Effect::Pulse, "Criatura"),
                      Obj("Criatura", {100, 100, 100, 100}).image()}));
  object("Animador").animator()->setTrigger("Toca");
  host->remove(object("Animador").ref());
  host->runFrame(0.125);  // the top of the pulse, had the animator stayed
  const host::DrawList list = draw();
  ASSERT_EQ(host->find("Animador"), nullptr);
  const host::DrawItem* criatura = imageOf(list, "Criatura");
  ASSERT_NE(criatura, nullptr);
  EXPECT_FLOAT_EQ(criatura->rect.w, 100);
}

TEST_F(Dangling, AnObjectRemovedBeforeItsStartUpNeverStarts) {
  // One press shows B, which creates its component and queues its start-up for the next
  // frame, and removes B at the end of this one.
  load(scene("Test",
             {Obj("A").component(probe, {{"Other", std::string("B")}, {"Delay", 0.f}}),
              Obj("Boton").button({setActiveOf("B", true), callOf("A", "Probe", "RemoveOther")}),
              Obj("B").hidden().component(probe)}));
  frames(1);
  journal().clear();
  host->press(object("Boton"));
  frames(1);
  EXPECT_EQ(host->find("B"), nullptr);
  frames(2);
  EXPECT_EQ(journal(), (Strings{"update A", "create B", "update A", "update A"}));
}

TEST_F(Dangling, AChildHeldByARunningCallOutlivesItsParent) {
  registry.add(host::ClassBuilder<Reloader>("Reloader")
                   .method("ReloadAndLook", &Reloader::ReloadAndLook)
                   .build());
  load(scene("Test", {Obj("Padre").children({Obj("Hijo").component(registry.find("Reloader"))})}));
  // Outside a frame the load happens at once, inside the call.
  host->sendMessage(object("Hijo"), "ReloadAndLook", std::nullopt);
  EXPECT_EQ(journal(), (Strings{"shown"}));
  EXPECT_TRUE(services.log.lines.empty());
  EXPECT_NE(host->find("Hijo"), nullptr) << "the scene is built anew";
}

TEST_F(Dangling, ASceneReplacedWhileLoadedKeepsItsTemplatesUntilTheNextLoad) {
  load(scene("Test", {Obj("A").component(probe, {{"Copy", std::string("Estrella")}})},
             {Obj("Estrella").label("vieja")}));
  frames(1);
  // The same name again, with other templates: the components of the loaded scene still hold
  // the old one's.
  host->addScene(scene("Test", {Obj("A")}, {Obj("Otra")}));
  host->call(object("A"), "Probe", "Spawn", std::nullopt);
  frames(1);
  const host::SceneObject* copy = host->find("Estrella");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->label(), nullptr);
  EXPECT_EQ(copy->label()->text, "vieja");
  host->loadScene("Test");  // outside a frame: at once, the new scene
  EXPECT_EQ(host->find("Estrella"), nullptr);
  EXPECT_TRUE(host->find("A")->components().empty());
}

}  // namespace
