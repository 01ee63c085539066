// Looping audio sources: a loop sounds while its object is shown in the hierarchy. The sink is
// told each start and stop once, at the end of the frame (or load) that changed it, off first for
// a loop hidden when its scene is built; a start counts as a play in the dump's counts; a copy
// spawned with a loop starts it and its removal stops it; a reload stops the old scene's loop
// before the new scene's starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/SceneLoader.h"
#include "tests/support/HostFixture.h"

namespace {

using Strings = std::vector<std::string>;

class LoopSink : public host::AudioSink {
 public:
  void play(std::string_view objectName, std::string_view clip) override {
    said.push_back("play " + std::string(objectName) + " " + std::string(clip));
  }
  void loop(std::string_view objectName, std::string_view clip, bool on) override {
    said.push_back(std::string(on ? "on " : "off ") + std::string(objectName) + " " +
                   std::string(clip));
  }
  Strings said;
};

class LoopingAudio : public testing_support::HostTest {
 protected:
  void loadJson(const std::string& objects, const std::string& templates = "[]") {
    host::Services s = services.services();
    s.audio = &sink;
    host = std::make_unique<host::Host>(registry, s);
    host->addScene(host::parseScene(
        R"({"scene": "Test", "objects": [)" + objects + R"(], "templates": )" + templates + "}",
        "t.json", registry));
    host->loadScene("Test");
  }
  Strings heard() {
    Strings out;
    out.swap(sink.said);
    return out;
  }
  int plays(const std::string& name) {
    const auto it = host->audioCounts().find(name);
    return it == host->audioCounts().end() ? 0 : it->second;
  }
  LoopSink sink;
};

TEST_F(LoopingAudio, ALoopSoundsWhileItsObjectIsShownInTheHierarchy) {
  loadJson(R"(
    {"name": "Menu", "audio": {"clip": "musica", "loop": true}},
    {"name": "Otra", "shown": false},
    {"name": "Fondo", "parent": "Otra", "audio": {"clip": "viento", "loop": true}})");
  EXPECT_EQ(heard(), (Strings{"on Menu musica", "off Fondo viento"})) << "at the load";
  frames(3);
  EXPECT_EQ(heard(), Strings{}) << "nothing changed, nothing said";
  object("Menu").setShown(false);
  object("Otra").setShown(true);  // its child's loop, shown through its parent
  EXPECT_EQ(heard(), Strings{}) << "said at the end of the frame, not as it happens";
  frames(1);
  EXPECT_EQ(heard(), (Strings{"off Menu musica", "on Fondo viento"}));
  object("Menu").setShown(true);
  object("Menu").setShown(false);
  frames(1);
  EXPECT_EQ(heard(), Strings{}) << "shown and hidden again within a frame: no change";
  object("Menu").setShown(true);
  frames(1);
  EXPECT_EQ(heard(), Strings{"on Menu musica"});
  EXPECT_EQ(plays("Menu"), 2) << "each start is a play";
  EXPECT_EQ(plays("Fondo"), 1);
}

TEST_F(LoopingAudio, ASpawnedLoopStartsAndItsRemovalStopsIt) {
  loadJson(R"({"name": "A", "components": [{"class": "Probe", "fields": {"Copy": "Zumbido"}}]})",
           R"([{"name": "Zumbido", "audio": {"clip": "zumbido", "loop": true}}])");
  EXPECT_EQ(heard(), Strings{});
  host->call(object("A"), "Probe", "Spawn", std::nullopt);
  EXPECT_EQ(heard(), Strings{}) << "a loop is not played as a one-off clip when spawned";
  frames(1);
  EXPECT_EQ(heard(), Strings{"on Zumbido zumbido"});
  host->remove(host->roots()[1]->ref());
  frames(2);
  EXPECT_EQ(heard(), Strings{"off Zumbido zumbido"});
}

TEST_F(LoopingAudio, AReloadStopsTheOldLoopBeforeTheNewOneStarts) {
  loadJson(R"({"name": "Menu", "audio": {"clip": "musica", "loop": true}})");
  heard();
  host->loadScene("Test");
  EXPECT_EQ(heard(), (Strings{"off Menu musica", "on Menu musica"}));
}

}  // namespace
