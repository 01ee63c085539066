// Events as game input: keys through the key table, clicks and touches as taps at canvas
// points (a press and a release close together), the quit requests.
#include <gtest/gtest.h>

#include <optional>

#include "app/frontend/InputMap.h"
#include "tests/support/CaseName.h"

namespace frontend_tests {
namespace {

using frontend::Action;
using frontend::EventMapper;
using frontend::Viewport;
using host::Key;

// A window of 540 x 960 points drawn at two pixels per point, canvas filling it.
Viewport hiDpi() {
  return {{540, 960}, {1080, 1920}, frontend::Letterbox::fit({540, 960}, 1080, 1920)};
}
// A landscape window: the canvas sits in the middle with bars of 656 points each side.
Viewport landscape() {
  return {{1920, 1080}, {1920, 1080}, frontend::Letterbox::fit({540, 960}, 1920, 1080)};
}

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// ---- keys ----

struct KeyCase {
  const char* name;
  SDL_Keycode sym;
  Uint16 mod;
  std::optional<Key> key;
};

const KeyCase kKeys[] = {
    {"Tab", SDLK_TAB, KMOD_NONE, Key::Tab},
    {"ShiftTab", SDLK_TAB, KMOD_LSHIFT, Key::ShiftTab},
    {"RightShiftTab", SDLK_TAB, KMOD_RSHIFT, Key::ShiftTab},
    {"Left", SDLK_LEFT, KMOD_NONE, Key::Left},
    {"Right", SDLK_RIGHT, KMOD_NONE, Key::Right},
    {"Up", SDLK_UP, KMOD_NONE, Key::Up},
    {"Down", SDLK_DOWN, KMOD_NONE, Key::Down},
    {"Return", SDLK_RETURN, KMOD_NONE, Key::Enter},
    {"KeypadEnter", SDLK_KP_ENTER, KMOD_NONE, Key::Enter},
    {"Space", SDLK_SPACE, KMOD_NONE, Key::Space},
    {"Escape", SDLK_ESCAPE, KMOD_NONE, Key::Escape},
    {"AndroidBack", SDLK_AC_BACK, KMOD_NONE, Key::Escape},
    {"LetterIsNotInput", SDLK_a, KMOD_NONE, std::nullopt},
    {"BackspaceIsNotInput", SDLK_BACKSPACE, KMOD_NONE, std::nullopt},
};

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, MapsToTheHostKey) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(frontend::mapKey(c.sym, c.mod), c.key);
  EventMapper mapper;
  const Action a = mapper.map(keyDown(c.sym, c.mod), hiDpi());
  if (c.key) {
    EXPECT_EQ(a.kind, Action::Kind::Key);
    EXPECT_EQ(a.key, *c.key);
  } else {
    EXPECT_EQ(a.kind, Action::Kind::None);
  }
}

INSTANTIATE_TEST_SUITE_P(Frontend, KeyMapping, ::testing::ValuesIn(kKeys),
                         testing_support::caseName<KeyCase>);

TEST(InputMap, HeldKeysRepeatFocusMovesButNeverPressesAgain) {
  EventMapper mapper;
  EXPECT_EQ(mapper.map(keyDown(SDLK_DOWN, KMOD_NONE, true), hiDpi()).kind, Action::Kind::Key);
  EXPECT_EQ(mapper.map(keyDown(SDLK_TAB, KMOD_SHIFT, true), hiDpi()).kind, Action::Kind::Key);
  EXPECT_EQ(mapper.map(keyDown(SDLK_RETURN, KMOD_NONE, true), hiDpi()).kind, Action::Kind::None);
  EXPECT_EQ(mapper.map(keyDown(SDLK_SPACE, KMOD_NONE, true), hiDpi()).kind, Action::Kind::None);
  EXPECT_EQ(mapper.map(keyDown(SDLK_ESCAPE, KMOD_NONE, true), hiDpi()).kind, Action::Kind::None);
}

TEST(InputMap, CloseAndCtrlQQuit) {
  EventMapper mapper;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(mapper.map(quit, hiDpi()).kind, Action::Kind::Quit);
  EXPECT_EQ(mapper.map(keyDown(SDLK_q, KMOD_LCTRL), hiDpi()).kind, Action::Kind::Quit);
  EXPECT_EQ(mapper.map(keyDown(SDLK_q, KMOD_RCTRL), hiDpi()).kind, Action::Kind::Quit);
  EXPECT_EQ(mapper.map(keyDown(SDLK_q), hiDpi()).kind, Action::Kind::None) << "q alone";
}

TEST(InputMap, MSwitchesTheSoundOncePerPressAndOnlyWithoutCtrlAltOrSuper) {
  struct MuteCase {
    Uint16 mod;
    bool repeat;
    Action::Kind kind;
  };
  const MuteCase cases[] = {
      {KMOD_NONE, false, Action::Kind::Mute},  {KMOD_LSHIFT, false, Action::Kind::Mute},
      {KMOD_CAPS, false, Action::Kind::Mute},  {KMOD_NONE, true, Action::Kind::None},
      {KMOD_LCTRL, false, Action::Kind::None}, {KMOD_RALT, false, Action::Kind::None},
      {KMOD_LGUI, false, Action::Kind::None},
  };
  EventMapper mapper;
  for (const MuteCase& c : cases)
    EXPECT_EQ(mapper.map(keyDown(SDLK_m, c.mod, c.repeat), hiDpi()).kind, c.kind)
        << "modifiers " << c.mod << (c.repeat ? ", repeated" : "");
  EXPECT_EQ(frontend::mapKey(SDLK_m, KMOD_NONE), std::nullopt) << "never a key of the game";
}

// ---- taps ----

TEST(InputMap, AClickIsATapAtTheCanvasPointUnderIt) {
  EventMapper mapper;
  const Viewport v = landscape();
  // The landscape window's centre shows the canvas centre, to within a pixel (1 / 1.125
  // canvas units at this scale).
  EXPECT_EQ(mapper.map(mouse(SDL_MOUSEBUTTONDOWN, 960, 540), v).kind, Action::Kind::None);
  const Action a = mapper.map(mouse(SDL_MOUSEBUTTONUP, 962, 541), v);
  ASSERT_EQ(a.kind, Action::Kind::Tap);
  EXPECT_NEAR(a.point.x, 270, 0.9) << "reported where it was pressed";
  EXPECT_NEAR(a.point.y, 480, 0.9);
}

TEST(InputMap, ClickPointsAreWindowPointsScaledToPixels) {
  EventMapper mapper;
  mapper.map(mouse(SDL_MOUSEBUTTONDOWN, 100, 200), hiDpi());
  const Action a = mapper.map(mouse(SDL_MOUSEBUTTONUP, 100, 200), hiDpi());
  ASSERT_EQ(a.kind, Action::Kind::Tap);
  EXPECT_NEAR(a.point.x, 100, 0.01);
  EXPECT_NEAR(a.point.y, 200, 0.01);
}

struct PointerCase {
  const char* name;
  int downX, downY, upX, upY;  // window points of the landscape window
  bool taps;
};

const PointerCase kPointers[] = {
    {"StillPress", 700, 300, 700, 300, true},         {"SmallWobble", 700, 300, 712, 310, true},
    {"SlideAway", 700, 300, 800, 300, false},         {"PressInLeftBar", 600, 300, 600, 300, false},
    {"PressInRightBar", 1300, 300, 1300, 300, false}, {"ReleaseInBar", 660, 300, 650, 300, false},
};

class Pointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(Pointer, TapsOnlyWhenPressAndReleaseAreCloseOnTheCanvas) {
  const PointerCase& c = GetParam();
  EventMapper mapper;
  mapper.map(mouse(SDL_MOUSEBUTTONDOWN, c.downX, c.downY), landscape());
  const Action a = mapper.map(mouse(SDL_MOUSEBUTTONUP, c.upX, c.upY), landscape());
  EXPECT_EQ(a.kind == Action::Kind::Tap, c.taps);
  // The same gesture by finger, in fractions of the window.
  auto fx = [](int x) { return static_cast<float>(x) / 1920; };
  auto fy = [](int y) { return static_cast<float>(y) / 1080; };
  mapper.map(finger(SDL_FINGERDOWN, 7, fx(c.downX), fy(c.downY)), landscape());
  const Action t = mapper.map(finger(SDL_FINGERUP, 7, fx(c.upX), fy(c.upY)), landscape());
  EXPECT_EQ(t.kind == Action::Kind::Tap, c.taps);
  if (c.taps) {
    EXPECT_NEAR(t.point.x, a.point.x, 0.01);
    EXPECT_NEAR(t.point.y, a.point.y, 0.01);
  }
}

INSTANTIATE_TEST_SUITE_P(Frontend, Pointer, ::testing::ValuesIn(kPointers),
                         testing_support::caseName<PointerCase>);

TEST(InputMap, OnlyTheLeftButtonAndRealMiceTap) {
  EventMapper mapper;
  mapper.map(mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT), hiDpi());
  EXPECT_EQ(mapper.map(mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_RIGHT), hiDpi()).kind,
            Action::Kind::None);
  // SDL also reports a touch as a mouse click; the touch is the tap, so the copy is ignored.
  mapper.map(mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), hiDpi());
  EXPECT_EQ(
      mapper.map(mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), hiDpi())
          .kind,
      Action::Kind::None);
  EXPECT_EQ(mapper.map(mouse(SDL_MOUSEBUTTONUP, 100, 100), hiDpi()).kind, Action::Kind::None)
      << "a release without a press is not a tap";
}

TEST(InputMap, FingersAreTrackedApart) {
  EventMapper mapper;
  const Viewport v = hiDpi();
  mapper.map(finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f), v);
  mapper.map(finger(SDL_FINGERDOWN, 2, 0.75f, 0.75f), v);
  const Action second = mapper.map(finger(SDL_FINGERUP, 2, 0.75f, 0.75f), v);
  const Action first = mapper.map(finger(SDL_FINGERUP, 1, 0.25f, 0.25f), v);
  ASSERT_EQ(first.kind, Action::Kind::Tap);
  ASSERT_EQ(second.kind, Action::Kind::Tap);
  EXPECT_NEAR(first.point.x, 135, 0.01);
  EXPECT_NEAR(first.point.y, 240, 0.01);
  EXPECT_NEAR(second.point.x, 405, 0.01);
  EXPECT_NEAR(second.point.y, 720, 0.01);
}

}  // namespace
}  // namespace frontend_tests
