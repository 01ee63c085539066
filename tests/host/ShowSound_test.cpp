// Sound on show: an object names a clip played when it becomes shown, through the host's
// audio, not counted among the plays the game asked for.
#include <gtest/gtest.h>

#include "tests/host/LooksTesting.h"

namespace {

using looks::LooksTest;

TEST_F(LooksTest, AClipPlaysWhenItsObjectBecomesShownButNotWhileALoadSettles) {
  loadObjects(R"(
    {"name": "Panel", "shown": false},
    {"name": "Aviso", "parent": "Panel", "showSound": "logro"},
    {"name": "Oculto", "shown": false, "showSound": "nunca"},
    {"name": "Inicio", "showSound": "inicio"})");
  object("Oculto").setShown(true);  // as a creation or the first frame's start-ups would
  host->runFrame(0.01);
  object("Oculto").setShown(false);
  EXPECT_TRUE(services.audio.played.empty()) << "a scene starts still and silent";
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
