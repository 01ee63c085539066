// Sound on show: an object names a clip played when it becomes shown, through the host's
// audio, not counted among the plays the game asked for.
#include <gtest/gtest.h>

#include "tests/host/LooksTesting.h"

namespace {

using looks::LooksTest;

TEST_F(LooksTest, AClipPlaysWhenItsObjectBecomesShownButNotForWhatTheSceneDataShows) {
  loadObjects(R"(
    {"name": "Panel", "shown": false},
    {"name": "Aviso", "parent": "Panel", "showSound": "logro"},
    {"name": "Abierto", "shown": false, "showSound": "premio"},
    {"name": "Inicio", "showSound": "inicio"})");
  EXPECT_TRUE(services.audio.played.empty()) << "what the scene data shows plays nothing";
  object("Abierto").setShown(true);  // as the first frame's start-ups would, after a reload
  ASSERT_EQ(services.audio.played.size(), 1u) << "a panel a start-up opens sounds";
  EXPECT_EQ(services.audio.played[0].clip, "premio");
  host->runFrame(0.01);
  services.audio.played.clear();
  host->runFrame(0.01);
  object("Panel").setShown(true);
  ASSERT_EQ(services.audio.played.size(), 1u);
  EXPECT_EQ(services.audio.played[0].object, "Aviso");
  EXPECT_EQ(services.audio.played[0].clip, "logro");
  object("Panel").setShown(false);
  object("Panel").setShown(true);
  EXPECT_EQ(services.audio.played.size(), 2u) << "each time it is shown";
  EXPECT_TRUE(host->audioCounts().empty()) << "dumps count only what the game played";
}

}  // namespace
