// The window and its loop, on SDL's dummy video driver: what a player does reaches the game
// as taps and keys, the loop ends on request, and with no display there is one line and a
// non-zero result, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/frontend/Window.h"
#include "tests/frontend/DrawScene.h"

namespace frontend_tests {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }
  frontend::WindowOptions options() {
    frontend::WindowOptions o;
    o.log = [this](std::string_view line) { lines.emplace_back(line); };
    return o;
  }
  std::vector<std::string> lines;
};

TEST_F(WindowTest, WithoutADisplayThereIsOneLineAndNoWindow) {
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  EXPECT_EQ(frontend::openWindow(options()), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  EXPECT_EQ(line.rfind("no display available (SDL: ", 0), 0u) << line;
  EXPECT_NE(line.find("); use --headless for the driver"), std::string::npos) << line;

  lines.clear();
  int frames = 0;
  const int result = frontend::runWindow({.frame = [&]() -> const host::DrawList& {
                                           ++frames;
                                           static const host::DrawList none;
                                           return none;
                                         }},
                                         options());
  EXPECT_NE(result, 0);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(WindowTest, SdlsInvisibleFallbackDriversDoNotCountAsADisplay) {
  // With no driver named, SDL would settle for its "offscreen" driver on a machine without a
  // display, and the game would run in a window nobody sees.
  if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
    GTEST_SKIP() << "this machine has a display";
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(frontend::openWindow(options()), nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("no display available (SDL: ", 0), 0u) << lines[0];
}

TEST_F(WindowTest, TheDefaultLogPutsTheLineOnStandardError) {
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  ::testing::internal::CaptureStderr();
  const auto window = frontend::openWindow();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(err.rfind("juegoquiz: no display available (SDL: ", 0), 0u) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "exactly one line: " << err;
}

TEST_F(WindowTest, OpensAResizablePortraitWindowTitledJuegoQuiz) {
  const auto window = frontend::openWindow(options());
  ASSERT_NE(window, nullptr) << (lines.empty() ? "" : lines[0]);
  EXPECT_STREQ(SDL_GetWindowTitle(window->sdlWindow()), "JuegoQuiz");
  EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_RESIZABLE);
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window->sdlWindow(), &w, &h);
  EXPECT_GT(h, w);
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  EXPECT_LE(h, usable.h);
  EXPECT_LE(w, usable.w);
}

TEST_F(WindowTest, TheLoopFeedsTapsAndKeysAndEndsOnCtrlQ) {
  auto window = frontend::openWindow(options());
  ASSERT_NE(window, nullptr) << (lines.empty() ? "" : lines[0]);
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window->sdlWindow(), &w, &h);

  DrawScene scene;
  scene.image(host::Shape::Rect, {100, 100, 340, 100}, {1, 0, 0, 1});
  int frames = 0;
  int sinks = 0;
  int framesBeforeSink = -1;
  std::vector<host::Vec2> taps;
  std::vector<host::Key> keys;

  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  const int result = window->run({
      .tap = [&](host::Vec2 p) { taps.push_back(p); },
      .key = [&](host::Key k) { keys.push_back(k); },
      .frame = [&]() -> const host::DrawList& {
        ++frames;
        if (frames == 1) {
          // A click at the middle of the window: the middle of the portrait canvas.
          SDL_Event e{};
          e.type = SDL_MOUSEBUTTONDOWN;
          e.button.button = SDL_BUTTON_LEFT;
          e.button.x = w / 2;
          e.button.y = h / 2;
          push(e);
          e.type = SDL_MOUSEBUTTONUP;
          push(e);
        } else if (frames == 2) {
          SDL_Event e{};
          e.type = SDL_KEYDOWN;
          e.key.keysym.sym = SDLK_TAB;
          e.key.keysym.mod = KMOD_LSHIFT;
          push(e);
          e.key.keysym.sym = SDLK_q;
          e.key.keysym.mod = KMOD_LCTRL;
          push(e);
        }
        return scene.list;
      },
      .sink =
          [&](host::AudioSink& sink) {
            ++sinks;
            framesBeforeSink = frames;
            sink.play("Prueba", "boton");
          },
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(sinks, 1);
  EXPECT_EQ(framesBeforeSink, 0) << "the sink comes before the first frame";
  EXPECT_EQ(frames, 2) << "Ctrl+Q ends the loop before another frame";
  ASSERT_EQ(taps.size(), 1u);
  // Within a window pixel of the canvas centre.
  const float pixel = 960.f / static_cast<float>(h) + 0.01f;
  EXPECT_NEAR(taps[0].x, 270, pixel);
  EXPECT_NEAR(taps[0].y, 480, pixel);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0], host::Key::ShiftTab);
}

TEST_F(WindowTest, ARestingGameIsDrawnOnceAndAgainOnlyWhenItChangesOrIsExposed) {
  auto window = frontend::openWindow(options());
  ASSERT_NE(window, nullptr) << (lines.empty() ? "" : lines[0]);
  DrawScene scene;
  scene.image(host::Shape::Rect, {100, 100, 340, 100}, {1, 0, 0, 1});
  int frames = 0;
  std::vector<long> presentedBefore;
  auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
  const int result = window->run({
      .frame = [&]() -> const host::DrawList& {
        ++frames;
        presentedBefore.push_back(window->presented());
        SDL_Event e{};
        // Each frame wakes the resting loop with an event that is no input of the game.
        e.type = SDL_USEREVENT;
        if (frames == 3) scene.list.items[0].color = {0, 1, 0, 1};
        if (frames == 5) {
          e.type = SDL_WINDOWEVENT;
          e.window.event = SDL_WINDOWEVENT_EXPOSED;
        }
        if (frames == 7) e.type = SDL_QUIT;
        push(e);
        return scene.list;
      },
      .activity = [] { return host::FrameState{}; },  // nothing moves, nothing is due
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(frames, 7);
  // Drawn: frame 1 (the first picture), 3 (changed), 6 (the frame after the exposure).
  EXPECT_EQ(presentedBefore, (std::vector<long>{0, 1, 1, 2, 2, 2, 3}));
  EXPECT_EQ(window->presented(), 3);
}

TEST_F(WindowTest, AMessageBoxIsNeverShownOnTheInvisibleDrivers) {
  // SDL would show it through X11 by itself when a display is there, and wait for a click.
  for (const char* driver : {"dummy", "offscreen"}) {
    setenv("SDL_VIDEODRIVER", driver, 1);
    EXPECT_FALSE(frontend::showMessageBox("prueba")) << driver;
  }
  setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  EXPECT_FALSE(frontend::showMessageBox("prueba")) << "no display, no box";
}

}  // namespace
}  // namespace frontend_tests
