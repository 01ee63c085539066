// Closing the finished minigame: the controller restores the stars in the frame of the close,
// before the creature's animations and the count are reset, and the screens switch back only
// 0.02 s later.
#include <gtest/gtest.h>

#include "tests/support/ScreenScenes.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::Received;

// Drives the closing of the minigame in a loaded scene and checks which effects show in which
// frame. SetUp runs one start-up frame and installs an observer whose text is kept with a recorded
// message, so a test can later read the animator and the label as they stood when the restore
// request arrived. Requests made through call() take effect in the frame run after them, so
// frames() has to follow before a test checks their result.
class MinigameClose : public testing_support::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    load(testing_support::miniJuegoScene(registry));
    frames(1);
    // What the minigame looked like when the controller was asked to restore the stars.
    MessageRecorder::observer() = [this] {
      host::Animator& a = *object("CanvasMiniJuego").animator();
      return "Explota=" + std::to_string(a.getBool("Explota")) +
             " ResetJuego=" + std::to_string(a.triggerCount("ResetJuego")) +
             " label=" + object("TextVecesTocado").label()->text;
    };
  }
  host::Animator& animator() { return *object("CanvasMiniJuego").animator(); }
  void tap(int times) {
    for (int i = 0; i < times; ++i) {
      call("CanvasMiniJuego", "MiniJuegoScript", "TocarGrub");
      frames(1);
    }
  }
  void close() { call("CanvasMiniJuego", "MiniJuegoScript", "CerrarMiniJuegoCompletado"); }
  void expectStillOnTheMinigame(const char* when) {
    EXPECT_TRUE(shown("CanvasMiniJuego")) << when;
    EXPECT_FALSE(shown("Canvas")) << when;
  }
  void expectBackOnTheMainScreen() {
    EXPECT_TRUE(shown("Canvas"));
    EXPECT_FALSE(shown("CanvasMiniJuego"));
  }
};

TEST_F(MinigameClose, RestoresTheStarsAtOnceAndSwitchesScreensOnlyTwoFramesLater) {
  tap(50);
  ASSERT_TRUE(animator().getBool("Explota"));
  close();
  // Runs the requested close. The recorded message must carry the number of this very frame, so a
  // restore sent one frame later would fail the comparison below.
  frames(1);
  const std::int64_t closeFrame = host->frame();
  const double closeTime = host->time();

  EXPECT_EQ(MessageRecorder::received(),
            (std::vector<Received>{{"ActivaBoolRestablecer", "GameManager", closeFrame,
                                    "Explota=1 ResetJuego=0 label=1"}}))
      << "the stars are restored first, before anything else of the close";
  EXPECT_FALSE(animator().getBool("Explota"));
  EXPECT_EQ(animator().triggerCount("ResetJuego"), 1);
  EXPECT_EQ(object("TextVecesTocado").label()->text, "50");
  expectStillOnTheMinigame("in the frame of the close");

  // One frame must stay under the 0.02 s delay and two must reach it, which holds only while a
  // frame lasts at least 0.01 s and less than 0.02 s.
  frames(1);
  expectStillOnTheMinigame("in the next frame, under 0.02 s later");
  frames(1);
  expectBackOnTheMainScreen();
  EXPECT_GE(host->time() - closeTime, 0.02);
  EXPECT_EQ(MessageRecorder::received().size(), 1u) << "the switch restores nothing more";
  // GoogleTest evaluates the streamed message only when the check fails, so front() is not called
  // on an empty list.
  EXPECT_TRUE(services.log.lines.empty()) << services.log.lines.front();
}

TEST_F(MinigameClose, ClosingWithoutATapStillRestoresTheStars) {
  close();
  frames(1);
  ASSERT_EQ(MessageRecorder::received().size(), 1u);
  EXPECT_EQ(MessageRecorder::received()[0].seen, "Explota=0 ResetJuego=0 label=50");
  EXPECT_EQ(animator().triggerCount("ResetJuego"), 1);
  frames(2);
  expectBackOnTheMainScreen();
}

TEST_F(MinigameClose, TheCountStartsAgainFromFiftyAfterAClose) {
  tap(50);
  close();
  // One frame carries out the close and two more complete the screen switch.
  frames(3);
  // The controller opens the screen again for the next game.
  object("Canvas").setShown(false);
  object("CanvasMiniJuego").setShown(true);
  tap(49);
  EXPECT_FALSE(animator().getBool("Explota"));
  EXPECT_EQ(object("TextVecesTocado").label()->text, "1");
  tap(1);
  EXPECT_TRUE(animator().getBool("Explota"));
}

// Both closes run in the same frame, so each sends its own message and sets its own trigger, while
// the second neither delays nor undoes the switch.
TEST_F(MinigameClose, TwoClosesInOneFrameRestoreTwiceAndSwitchTheSameWay) {
  tap(50);
  close();
  close();
  frames(1);
  EXPECT_EQ(MessageRecorder::received().size(), 2u);
  EXPECT_EQ(animator().triggerCount("ResetJuego"), 2);
  frames(1);
  expectStillOnTheMinigame("one frame after the closes");
  frames(1);
  expectBackOnTheMainScreen();
  EXPECT_TRUE(services.log.lines.empty()) << services.log.lines.front();
}

}  // namespace
