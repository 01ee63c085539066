// Window: the game's window and its loop. A resizable, high-DPI-aware window titled
// "JuegoQuiz", where it was left last time or at the largest portrait size that fits the
// screen (WindowPlace.h); a renderer synced to the display where the system allows (the
// software renderer otherwise); and a loop that pumps events into the game, asks it for a
// frame and draws it only when the picture changed, resting in between (LoopPlan.h): frames
// at most 60 a second whatever the renderer claims, and none at all while nothing moves and
// nothing is due, until an event arrives or the game's next timed work is due.
//
// Wiring to a host::Host takes a few lines:
//
//   auto window = frontend::openWindow();
//   if (!window) return 1;                       // the reason is already in the log
//   services.audio = &window->audio();
//   host::Host host(registry, services);
//   host::DrawList list;
//   return window->run({
//       .tap = [&](host::Vec2 p) { host.tap(p); },
//       .key = [&](host::Key k) { host.key(k); },
//       .frame = [&]() -> const host::DrawList& {
//         host.runFrame();
//         host.buildDrawList(list);
//         return list;
//       },
//       .activity = [&] {
//         return host::FrameState{.animating = host.animating(), .worked = ..., .time =
//                                 host.time(), .nextWork = host.nextWork()};
//       }});
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/frontend/InputMap.h"
#include "app/frontend/Log.h"
#include "app/frontend/LoopPlan.h"
#include "app/frontend/Renderer.h"
#include "app/frontend/SdlAudio.h"
#include "app/frontend/WindowPlace.h"
#include "draw/Canvas.h"
#include "draw/ShownWatch.h"
#include "host/DrawList.h"
#include "host/Input.h"

namespace frontend {

struct WindowCallbacks {
  std::function<void(host::Vec2)> tap = nullptr;  // logical canvas coordinates
  std::function<void(host::Key)> key = nullptr;
  // Runs one frame of the game and returns what to draw; valid until the next call.
  std::function<const host::DrawList&()> frame = nullptr;
  // Handed the window's audio sink once, before the first frame (runWindow's users need it;
  // Window::run's users can ask audio() instead).
  std::function<void(host::AudioSink&)> sink = nullptr;
  // After each frame: what the game has still to do (its shownChanged is the window's to
  // fill), so that the loop rests until then. Without it the loop runs a frame every 60th of
  // a second, still drawing only a changed picture.
  std::function<host::FrameState()> activity = nullptr;
  // The player pressed M: the sound switched off or on.
  std::function<void()> mute = nullptr;
  // The pointer's moves, presses and releases, for the looks of buttons only (taps come on
  // their own through `tap`).
  std::function<void(const PointerEvent&)> pointer = nullptr;
};

struct WindowOptions {
  std::string title = "JuegoQuiz";
  host::Vec2 canvas =
      draw::kDefaultCanvas;  // the first window's shape; each frame's own rules after
  // Where the window was left last time (client area, screen coordinates), if anywhere.
  std::optional<PixelBox> place;
  LogFn log = logToStderr;
};

class Window {
 public:
  // nullptr after one line in options.log when there is no display or no window can be made.
  static std::unique_ptr<Window> open(WindowOptions options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SdlAudio& audio() { return *audio_; }
  // Until the window is closed, Ctrl+Q is pressed or the system asks the app to end; 0 then.
  int run(const WindowCallbacks& callbacks);

  bool vsync() const { return vsync_; }
  SDL_Window* sdlWindow() const { return window_; }
  // The client area's place and size now, in screen coordinates, to be remembered.
  PixelBox place() const;
  // Frames drawn and presented since the window opened.
  long presented() const { return presented_; }
  // The output's size in pixels now (the window's, times its display's density).
  host::Vec2 outputSize() const;

 private:
  Window() = default;
  bool pump(const WindowCallbacks& callbacks);  // false once asked to quit
  Viewport viewport() const;
  void rest(const LoopStep& step, Pacer& pacer);

  WindowOptions options_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  bool vsync_ = false;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  EventMapper events_;
  host::Vec2 canvas_;
  draw::ShownWatch shown_;
  bool mustRedraw_ = true;  // exposed, resized, its renderer reset: draw although unchanged
  long presented_ = 0;
};

std::unique_ptr<Window> openWindow(WindowOptions options = {});

// Tells the player `text` in a message box titled "JuegoQuiz", with no window of the game
// (one that cannot start). Shown only where a person can see it: never on SDL's invisible video
// drivers ("dummy", "offscreen", which tests and automation pick), never without a display.
// It waits for the player to close it; true then, false when it was not shown.
bool showMessageBox(const std::string& text);
// openWindow, then run: non-zero when there is no window.
int runWindow(const WindowCallbacks& callbacks, WindowOptions options = {});

}  // namespace frontend
