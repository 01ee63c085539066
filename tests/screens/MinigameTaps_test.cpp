// Tapping the creature: the count down from 50, the animations, the touch sounds and the
// explosion; and the resets that start the count again.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tests/support/ScreenScenes.h"

namespace {

using testing_support::MessageRecorder;

// Taps the creature one frame at a time and compares the label, animator, touch sounds and
// explosion sound with expected totals. The tests share one fixture: open() loads the scene and
// runs its start-up frame, tap() advances the count, and tapsUntilExplosion() measures how much of
// the count is left. Parameterized suites built on it cover a table of tap counts and a table of
// ways to reset.
class Minigame : public testing_support::ScreensTest {
 protected:
  void open(bool minigameShown = true) {
    load(testing_support::miniJuegoScene(registry, minigameShown));
    frames(1);  // start-up
  }
  host::Animator& animator() { return *object("CanvasMiniJuego").animator(); }
  std::string label() { return object("TextVecesTocado").label()->text; }
  int explosions() { return object("CanvasMiniJuego").audio()->timesPlayed(); }
  void tap(int times) {
    for (int i = 0; i < times; ++i) {
      call("CanvasMiniJuego", "MiniJuegoScript", "TocarGrub");
      frames(1);
    }
  }
  // How many taps from here set "Explota"; it must be false to start with.
  int tapsUntilExplosion() {
    // EXPECT is used because a fatal ASSERT needs a function returning void. If Explota were
    // already true, the test would be marked failed and the first tap would return 1.
    EXPECT_FALSE(animator().getBool("Explota"));
    for (int n = 1; n <= 100; ++n) {
      tap(1);
      if (animator().getBool("Explota")) return n;
    }
    // No explosion within 100 taps, twice the full count. No test expects -1, so the caller's
    // comparison fails too.
    return -1;
  }
};

struct TapRow {
  const char* name;
  int taps;
  const char* label;
  int toca;
  int touchSounds;
  bool explota;
  // Grows by one with the fiftieth tap and with each further one, so 60 taps give 60 - 49 = 11.
  int explosions;
};

class MinigameTaps : public Minigame, public ::testing::WithParamInterface<TapRow> {};

TEST_P(MinigameTaps, CountsDownAndExplodesAtZero) {
  const TapRow& row = GetParam();
  open();
  tap(row.taps);
  EXPECT_EQ(label(), row.label);
  EXPECT_EQ(animator().triggerCount("Toca"), row.toca);
  EXPECT_EQ(spawned("PrebafSounTouchFinger"), row.touchSounds);
  EXPECT_EQ(played("PrebafSounTouchFinger"), row.touchSounds)
      << "each touch-sound copy plays its own clip";
  EXPECT_EQ(animator().getBool("Explota"), row.explota);
  EXPECT_EQ(explosions(), row.explosions);
  EXPECT_EQ(animator().triggerCount("ResetJuego"), 0);
  EXPECT_TRUE(MessageRecorder::received().empty()) << "taps never restore stars";
  EXPECT_TRUE(services.log.lines.empty()) << services.log.lines.front();
}

// The label reads 50 minus the taps but stops at 1: the fiftieth tap explodes instead of writing
// 0. Toca and the touch sounds stop at 49 for the same reason, since an exploding tap adds to
// neither.
const TapRow tapRows[] = {
    {"NoTap", 0, "50", 0, 0, false, 0},
    {"OneTap", 1, "49", 1, 1, false, 0},
    {"TenTaps", 10, "40", 10, 10, false, 0},
    {"FortyNineTaps", 49, "1", 49, 49, false, 0},
    {"FiftiethTapExplodes", 50, "1", 49, 49, true, 1},
    {"FiftyFirstTapPlaysAgain", 51, "1", 49, 49, true, 2},
    {"SixtyTaps", 60, "1", 49, 49, true, 11},
};
INSTANTIATE_TEST_SUITE_P(Table, MinigameTaps, ::testing::ValuesIn(tapRows),
                         testing_support::caseName<TapRow>);

TEST_F(Minigame, FortyNineTapsLeaveExactlyOneToGo) {
  open();
  tap(49);
  ASSERT_FALSE(animator().getBool("Explota"));
  EXPECT_EQ(tapsUntilExplosion(), 1);
}

TEST_F(Minigame, StartUpResetsWhenTheScreenIsFirstShown) {
  open(false);
  frames(3);
  // The scene's own label text is 7, so a change to 50 shows that start-up has run.
  EXPECT_EQ(label(), "7") << "a hidden screen has not started";
  object("CanvasMiniJuego").setShown(true);
  frames(1);
  EXPECT_EQ(label(), "50");
  EXPECT_EQ(tapsUntilExplosion(), 50);
}

struct ResetRow {
  const char* name;
  const char* operation;
  bool asMessage;  // sent as a named message, as GameManager.IniciarMinijuego does
};

class MinigameReset : public Minigame, public ::testing::WithParamInterface<ResetRow> {
 protected:
  void reset() {
    const ResetRow& row = GetParam();
    if (row.asMessage) {
      // Sent directly, with no frame run afterwards: the tests check the label straight after
      // reset(), so the message must have acted by the time this returns.
      host->sendMessage(object("CanvasMiniJuego"), row.operation, std::nullopt);
    } else {
      call("CanvasMiniJuego", "MiniJuegoScript", row.operation);
      frames(1);
    }
  }
};

TEST_P(MinigameReset, AfterTwentyTapsStartsAgainFromFiftyAndRestoresNothing) {
  open();
  tap(20);
  ASSERT_EQ(label(), "30");
  reset();
  EXPECT_EQ(label(), "50");
  EXPECT_TRUE(MessageRecorder::received().empty()) << "lost stars stay as they were";
  EXPECT_EQ(animator().triggerCount("ResetJuego"), 0);
  // Checks the count itself and not just its label: a reset that only rewrote the text would
  // explode after 30 more taps.
  EXPECT_EQ(tapsUntilExplosion(), 50);
  EXPECT_TRUE(shown("CanvasMiniJuego")) << "no reset switches screens";
  EXPECT_FALSE(shown("Canvas"));
}

TEST_P(MinigameReset, AfterTheExplosionStartsAgainButLeavesExplotaSet) {
  open();
  tap(50);
  ASSERT_TRUE(animator().getBool("Explota"));
  reset();
  EXPECT_EQ(label(), "50");
  EXPECT_TRUE(animator().getBool("Explota")) << "only closing sets it false";
  EXPECT_EQ(animator().triggerCount("ResetJuego"), 0);
  EXPECT_TRUE(MessageRecorder::received().empty());
  EXPECT_EQ(explosions(), 1);

  // The count is back at 50: 49 taps are plain taps again, the 50th explodes again.
  tap(49);
  EXPECT_EQ(label(), "1");
  // Trigger counts add up across resets. The fiftieth tap of the first round added nothing, so two
  // rounds of 49 plain taps give 98.
  EXPECT_EQ(animator().triggerCount("Toca"), 49 + 49);
  EXPECT_EQ(explosions(), 1);
  // Explota is still true from the first round, so the second explosion can only be seen in the
  // sound count.
  tap(1);
  EXPECT_EQ(explosions(), 2);
}

const ResetRow resetRows[] = {
    {"ResetearVecesTocadoMessage", "ResetearVecesTocado", true},
    {"ResetearVecesTocadoControl", "ResetearVecesTocado", false},
    {"IniciaMiniJuego", "IniciaMiniJuego", false},
    {"BotonVolver", "BotonVolver", false},
};
INSTANTIATE_TEST_SUITE_P(Table, MinigameReset, ::testing::ValuesIn(resetRows),
                         testing_support::caseName<ResetRow>);

}  // namespace
