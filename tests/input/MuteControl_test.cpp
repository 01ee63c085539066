// The sound switch on the scene: a tap or a key on the mute button switches it and still
// reaches the button's own bindings; the icons follow the state, again after a scene load;
// a scene without them has the switch all the same, and nothing else changes.
#include <gtest/gtest.h>

#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/SceneLoader.h"
#include "input/MuteControl.h"

namespace input_tests {
namespace {

// The mute button in a corner over a wide button, its two icons on it, and a panel that the
// mute button's own binding shows (standing for its click sound).
constexpr const char* kScene = R"({"scene": "S", "objects": [
  {"name": "BotonJugar", "rect": [0, 0, 540, 960], "image": {"shape": "rect"},
   "button": {"calls": []}},
  {"name": "BotonSonido", "rect": [460, 20, 60, 60], "image": {"shape": "rect"},
   "button": {"calls": [{"object": "Marca", "setActive": true}]}},
  {"name": "IconoSonido", "parent": "BotonSonido", "rect": [460, 20, 60, 60],
   "image": {"shape": "circle", "hit": false}},
  {"name": "IconoSilencio", "parent": "BotonSonido", "rect": [460, 20, 60, 60], "shown": false,
   "image": {"shape": "circle", "hit": false}},
  {"name": "Marca", "rect": [0, 0, 10, 10], "shown": false}
]})";

class MuteControlTest : public ::testing::Test {
 protected:
  void load(const char* json) {
    game = std::make_unique<host::Host>(registry, services.services());
    host::SceneDoc doc = host::parseScene(json, "t.json", registry);
    game->addScene(std::move(doc));
    game->loadScene("S");
  }
  bool shown(std::string_view name) { return game->find(name)->shownInHierarchy(); }

  host::Registry registry;
  host::RecordingServices services;
  std::unique_ptr<host::Host> game;
};

TEST_F(MuteControlTest, ATapOnTheButtonSwitchesAndStillReachesItsBindings) {
  load(kScene);
  input::MuteControl mute;
  mute.show(*game);
  EXPECT_TRUE(shown("IconoSonido"));
  EXPECT_FALSE(shown("IconoSilencio"));

  EXPECT_FALSE(mute.tap(*game, {100, 500})) << "the wide button under it is not the switch";
  EXPECT_FALSE(mute.muted());
  ASSERT_TRUE(mute.tap(*game, {490, 50}));
  EXPECT_TRUE(mute.muted());
  game->tap({490, 50});
  game->runFrame(1.0 / 60);
  mute.show(*game);
  EXPECT_TRUE(shown("Marca")) << "the button's own binding ran";
  EXPECT_FALSE(shown("IconoSonido"));
  EXPECT_TRUE(shown("IconoSilencio"));

  ASSERT_TRUE(mute.tap(*game, {490, 50}));
  mute.show(*game);
  EXPECT_TRUE(shown("IconoSonido"));
  EXPECT_FALSE(shown("IconoSilencio"));
}

TEST_F(MuteControlTest, EnterOrSpaceOnTheFocusedButtonSwitches) {
  load(kScene);
  input::MuteControl mute;
  EXPECT_FALSE(mute.key(*game, host::Key::Enter)) << "no focus yet";
  // Focus moves in the frame's input phase: first BotonJugar, then BotonSonido.
  game->key(host::Key::Tab);
  game->runFrame(1.0 / 60);
  EXPECT_FALSE(mute.key(*game, host::Key::Enter)) << "focus on another button";
  game->key(host::Key::Tab);
  game->runFrame(1.0 / 60);
  ASSERT_EQ(game->focused(), game->find("BotonSonido"));
  EXPECT_FALSE(mute.key(*game, host::Key::Tab));
  EXPECT_TRUE(mute.key(*game, host::Key::Enter));
  EXPECT_TRUE(mute.muted());
  EXPECT_TRUE(mute.key(*game, host::Key::Space));
  EXPECT_FALSE(mute.muted());
}

TEST_F(MuteControlTest, TheIconsFollowTheStateAgainAfterASceneLoad) {
  load(kScene);
  input::MuteControl mute(true);
  mute.show(*game);
  EXPECT_TRUE(shown("IconoSilencio"));
  // A load builds the icons again as the scene data has them; the next show puts them right.
  game->loadScene("S");
  game->runFrame(1.0 / 60);
  ASSERT_TRUE(shown("IconoSonido"));
  mute.show(*game);
  EXPECT_FALSE(shown("IconoSonido"));
  EXPECT_TRUE(shown("IconoSilencio"));
}

TEST_F(MuteControlTest, ASceneWithoutTheButtonOrIconsHasTheSwitchAndNothingElse) {
  load(R"({"scene": "S", "objects": [
    {"name": "BotonJugar", "rect": [0, 0, 540, 960], "image": {"shape": "rect"},
     "button": {"calls": []}}]})");
  input::MuteControl mute;
  mute.toggle();
  mute.show(*game);
  EXPECT_FALSE(mute.tap(*game, {490, 50}));
  EXPECT_TRUE(mute.muted());
  EXPECT_TRUE(shown("BotonJugar"));
  EXPECT_TRUE(services.log.lines.empty());
}

}  // namespace
}  // namespace input_tests
