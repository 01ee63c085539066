// The answer hint: a request waits one second of game time, then the panel reveals its
// answer with the prize sound; the first reveal cancels every other request still waiting.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "tests/support/CaseName.h"
#include "tests/support/ScreenScenes.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::Received;

// Plays the hint panel in a small scene and measures its one-second wait in the host's game time.
// A test opens the scene, sends a request and runs frames until the answer object is shown; the
// helpers then check the whole panel as either still waiting or revealed. Sounds are counted by
// spawned prefabs, which tells a second reveal from the first. The later tests cover cancelling,
// long frames, and the exact colour left by each order of operations.
class HintReveal : public testing_support::ScreensTest {
 protected:
  void open(bool recorders = false) {
    load(testing_support::hintScene(registry, recorders));
    frames(1);
  }
  // Requests in the next frame; returns that frame's game time.
  double request() {
    call("PanelPistaSolucion7", "PistaSolucionScript", "SolicitarSolucion");
    frames(1);
    return host->time();
  }
  host::Image& image() { return *object("PanelPistaSolucion7").image(); }
  bool revealed() { return shown("Respuesta7"); }
  // Runs frames until the answer shows; returns the game time of that frame, or -1.
  double timeOfReveal(int limit = 240) {
    // The limit of 240 frames is four seconds at 60 a second, well past the wait. The -1 for a
    // reveal that never came fails the time checks made on it.
    framesUntil([this] { return revealed(); }, limit);
    return revealed() ? host->time() : -1;
  }
  // The panel exactly as the scene sets it, down to an uneven tint that any early colour change
  // would disturb. The close control is left out because a cancel hides it without a reveal. The
  // zero sound count means this fits only before a test's first reveal.
  void expectWaiting(const char* when) {
    EXPECT_FALSE(shown("Respuesta7")) << when;
    EXPECT_TRUE(shown("LoadingCircle7")) << when;
    EXPECT_FALSE(shown("BotonVolver7")) << when;
    EXPECT_FALSE(shown("BotonRecuperarMonedas7")) << when;
    EXPECT_TRUE(image().hit) << when;
    EXPECT_EQ(image().color, (host::Color{0.25f, 0.5f, 0.75f, 0.5f})) << when;
    EXPECT_EQ(spawned("SonidoPremioPrefab"), 0) << when;
  }
  // The image turns fully transparent and also stops taking hits; alpha alone would not show that.
  // Sounds are left to the caller, since their number depends on the test.
  void expectRevealed() {
    EXPECT_TRUE(shown("Respuesta7"));
    EXPECT_FALSE(shown("LoadingCircle7"));
    EXPECT_TRUE(shown("BotonVolver7"));
    EXPECT_TRUE(shown("BotonRecuperarMonedas7"));
    EXPECT_FALSE(shown("BotonCerrar7"));
    EXPECT_FALSE(image().hit);
    EXPECT_EQ(image().color, (host::Color{1, 1, 1, 0}));
  }
};

// One frame of 1/60 s: a reveal due at 1 s happens in the first frame at or past it.
constexpr double kFrame = 1.0 / 60;

TEST_F(HintReveal, TheAnswerShowsOneSecondAfterTheRequestAndNotBefore) {
  open();
  const double asked = request();
  expectWaiting("in the frame of the request");
  // 58 frames of 1/60 s come to about 0.967 s after the request.
  frames(58);
  expectWaiting("just under a second later");
  const double at = timeOfReveal();
  // The reveal must fall in the one frame from 1 s up to 1 s plus a frame; the 1e-9 allows for
  // rounding in the summed frame times.
  EXPECT_GE(at - asked, 1.0 - 1e-9);
  EXPECT_LT(at - asked, 1.0 + kFrame - 1e-9);
  expectRevealed();
  EXPECT_EQ(spawned("SonidoPremioPrefab"), 1);
  EXPECT_EQ(played("SonidoPremioPrefab"), 1);
  EXPECT_EQ(spawned("SonidoBotonPrebaf"), 0);
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(services.log.lines.empty()) << services.log.lines.front();
}

TEST_F(HintReveal, TheRevealRunsItsStepsInOrder) {
  open(true);
  // The panel as each message of the reveal finds it.
  MessageRecorder::observer() = [this] {
    return "respuesta=" + std::to_string(shown("Respuesta7")) +
           " premios=" + std::to_string(spawned("SonidoPremioPrefab")) +
           " cerrar=" + std::to_string(shown("BotonCerrar7")) +
           " alfa=" + std::to_string(image().color.a) + " hit=" + std::to_string(image().hit) +
           " loading=" + std::to_string(shown("LoadingCircle7")) +
           " volver=" + std::to_string(shown("BotonVolver7")) +
           " monedas=" + std::to_string(shown("BotonRecuperarMonedas7"));
  };
  request();
  timeOfReveal();
  // One frame number serves all three messages: the whole reveal runs within a single frame.
  const std::int64_t f = host->frame();
  // Each row already includes its own message's effect: cerrar drops to 0 with DetenerCoroutines
  // and alfa with Color255. Hit, loading, volver and monedas change only after the last message,
  // so no row shows them changed and expectRevealed checks them afterwards.
  EXPECT_EQ(MessageRecorder::received(),
            (std::vector<Received>{
                {"IniciarSonidoPremio", "SoundsManager", f,
                 "respuesta=1 premios=1 cerrar=1 alfa=0.500000 hit=1 loading=1 volver=0 monedas=0"},
                {"DetenerCoroutines", "PanelPistaSolucion7", f,
                 "respuesta=1 premios=1 cerrar=0 alfa=0.500000 hit=1 loading=1 volver=0 monedas=0"},
                {"Color255", "PanelPistaSolucion7", f,
                 "respuesta=1 premios=1 cerrar=0 alfa=0.000000 hit=1 loading=1 volver=0 monedas=0"},
            }));
  expectRevealed();
}

TEST_F(HintReveal, TwoRequestsHalfASecondApartGiveOneReveal) {
  open();
  const double first = request();
  // 29 frames plus the one that carries the second request make 30, which is half a second.
  frames(29);
  const double second = request();
  ASSERT_NEAR(second - first, 0.5, 1e-9);
  const double at = timeOfReveal();
  EXPECT_GE(at - first, 1.0 - 1e-9);
  // Had the second request restarted the wait, the reveal would come about 1.5 s after the first.
  EXPECT_LT(at - first, 1.0 + kFrame - 1e-9) << "the first request reveals";
  EXPECT_EQ(spawned("SonidoPremioPrefab"), 1);
  // Two more seconds, while the second request would have been due half a second after the reveal.
  frames(120);
  EXPECT_EQ(spawned("SonidoPremioPrefab"), 1) << "the second request was cancelled";
  expectRevealed();
}

TEST_F(HintReveal, ARequestAfterTheRevealRevealsAgainWithASecondPrizeSound) {
  open();
  request();
  timeOfReveal();
  ASSERT_EQ(spawned("SonidoPremioPrefab"), 1);
  frames(30);

  const double again = request();
  frames(58);
  EXPECT_EQ(spawned("SonidoPremioPrefab"), 1) << "still waiting";
  // The answer is still shown from the first reveal, so timeOfReveal would return at once; the
  // second prize sound marks the new one.
  framesUntil([this] { return spawned("SonidoPremioPrefab") == 2; }, 60);
  EXPECT_EQ(spawned("SonidoPremioPrefab"), 2);
  EXPECT_GE(host->time() - again, 1.0 - 1e-9);
  EXPECT_LT(host->time() - again, 1.0 + kFrame - 1e-9);
  expectRevealed();
}

TEST_F(HintReveal, DetenerCoroutinesDuringTheWaitCancelsTheRevealAndHidesTheCloseControl) {
  open();
  request();
  // Two requests are left waiting, so one cancel has to stop both.
  request();
  frames(30);
  ASSERT_TRUE(shown("BotonCerrar7"));
  call("PanelPistaSolucion7", "PistaSolucionScript", "DetenerCoroutines");
  frames(1);
  EXPECT_FALSE(shown("BotonCerrar7"));
  // Three seconds, far beyond when either request was due. Apart from the close control the panel
  // must look untouched, with its loading circle still on view.
  frames(180);
  expectWaiting("after the cancelled wait");
}

TEST_F(HintReveal, WithLongerFramesTheRevealComesInTheFirstFrameAtOrPastOneSecond) {
  open();
  // Sent directly because request() would run a frame of normal length.
  call("PanelPistaSolucion7", "PistaSolucionScript", "SolicitarSolucion");
  host->runFrame(0.3);
  const double asked = host->time();
  host->runFrame(0.3);
  host->runFrame(0.3);
  host->runFrame(0.3);
  // Frames land at 0.9 s and then 1.2 s after the request: the reveal does not come early, and
  // waits for the first frame past the second.
  EXPECT_FALSE(revealed()) << "0.9 s after the request";
  host->runFrame(0.3);
  EXPECT_TRUE(revealed());
  EXPECT_GE(host->time() - asked, 1.0);
}

struct ColourRow {
  const char* name;
  std::vector<const char*> steps;  // "reveal" or a PistaSolucionScript operation
  // The alpha as raw float bits, so a nearly equal value or a negative zero fails.
  std::uint32_t alphaBits;
  bool hit;
};

class HintColour : public HintReveal, public ::testing::WithParamInterface<ColourRow> {};

TEST_P(HintColour, SetsWhiteWithTheExactAlphaAndLeavesHitTestingToTheReveal) {
  open();
  for (const char* step : GetParam().steps) {
    // "reveal" is not an operation of the script but stands for a request and its full wait; other
    // steps are sent by name and need one frame.
    if (std::string_view(step) == "reveal") {
      request();
      ASSERT_GT(timeOfReveal(), 0);
    } else {
      call("PanelPistaSolucion7", "PistaSolucionScript", step);
      frames(1);
    }
  }
  const host::Color c = image().color;
  // 0x3F800000 is the bit pattern of 1.0f, so all three channels must be exactly white.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(c.r), 0x3F800000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(c.g), 0x3F800000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(c.b), 0x3F800000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(c.a), GetParam().alphaBits);
  EXPECT_EQ(image().hit, GetParam().hit);
}

// 0x3EC8C8C9 is the float nearest 100/255, about 0.392. Color255 gives alpha 0, the same as a
// reveal, and the last operation decides the alpha. Hit is false only in rows with a reveal, and
// Color100 afterwards does not bring it back.
const ColourRow colourRows[] = {
    {"Reveal", {"reveal"}, 0x00000000u, false},
    {"Color100AfterReveal", {"reveal", "Color100"}, 0x3EC8C8C9u, false},
    {"Color100BeforeReveal", {"Color100", "reveal"}, 0x00000000u, false},
    {"Color100Alone", {"Color100"}, 0x3EC8C8C9u, true},
    {"Color255Alone", {"Color255"}, 0x00000000u, true},
    {"Color255ThenColor100", {"Color255", "Color100"}, 0x3EC8C8C9u, true},
};
INSTANTIATE_TEST_SUITE_P(Table, HintColour, ::testing::ValuesIn(colourRows),
                         testing_support::caseName<ColourRow>);

}  // namespace
