// Window creation, the event pump and frame pacing.
#include "app/frontend/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "app/frontend/FontFiles.h"

namespace frontend {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// The largest window of the canvas's shape that leaves a margin on the usable screen.
SDL_Point initialSize(host::Vec2 canvas) {
  SDL_Rect usable{0, 0, static_cast<int>(canvas.x), static_cast<int>(canvas.y)};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {usable.w, usable.h};
  const float scale = std::min({1.f, 0.9f * static_cast<float>(usable.w) / canvas.x,
                                0.9f * static_cast<float>(usable.h) / canvas.y});
  return {std::max(1, static_cast<int>(canvas.x * scale)),
          std::max(1, static_cast<int>(canvas.y * scale))};
}

// The video drivers that show a window to a person, in SDL's order of preference. SDL falls
// back to its invisible "offscreen" and "dummy" drivers when no display answers, which would
// leave the game running where nobody can see it; those are used only when asked for by name
// (SDL_VIDEODRIVER, as the tests do). Wayland is skipped when libwayland could not find a
// socket anyway, because trying it then prints an error of its own on standard error.
std::string displayDrivers() {
  const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  const bool waylandReachable =
      (runtimeDir && *runtimeDir) || (waylandDisplay && waylandDisplay[0] == '/');
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !waylandReachable) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

}  // namespace

std::unique_ptr<Window> Window::open(WindowOptions options) {
  std::unique_ptr<Window> w(new Window());
  w->options_ = std::move(options);
  w->canvas_ = w->options_.canvas;
  const LogFn& log = w->options_.log;

  // Android's back button arrives as a key instead of ending the activity; mouse clicks
  // stay mouse clicks rather than also posing as touches.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!asked || !*asked) SDL_SetHint(SDL_HINT_VIDEODRIVER, displayDrivers().c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log(std::string("no display available (SDL: ") + SDL_GetError() +
        "); use --headless for the driver");
    return nullptr;
  }
  w->videoStarted_ = true;

  const SDL_Point size = initialSize(w->canvas_);
  w->window_ =
      SDL_CreateWindow(w->options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       size.x, size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    log(std::string("cannot open the window (SDL: ") + SDL_GetError() + ")");
    return nullptr;
  }
  w->sdl_ =
      SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!w->sdl_) w->sdl_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->sdl_) {
    log(std::string("cannot draw in the window (SDL: ") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(w->sdl_, &info) == 0)
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  try {
    w->renderer_ = std::make_unique<Renderer>(w->sdl_, loadFonts());
  } catch (const std::exception& e) {
    log(e.what());
    return nullptr;
  }
  w->audio_ = std::make_unique<SdlAudio>(log);
  return w;
}

Window::~Window() {
  audio_.reset();
  renderer_.reset();  // textures before their renderer
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Viewport Window::viewport() const {
  int pw = 0;
  int ph = 0;
  int ww = 0;
  int wh = 0;
  SDL_GetRendererOutputSize(sdl_, &pw, &ph);
  SDL_GetWindowSize(window_, &ww, &wh);
  // The letterbox of the output as it is now, which a resize may have changed since the
  // last frame was drawn: the tap must land where the player sees the canvas.
  return {{static_cast<float>(ww), static_cast<float>(wh)},
          {static_cast<float>(pw), static_cast<float>(ph)},
          Letterbox::fit(canvas_, pw, ph)};
}

bool Window::pump(const WindowCallbacks& callbacks) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const Action a = events_.map(event, viewport());
    switch (a.kind) {
      case Action::Kind::Quit:
        return false;
      case Action::Kind::Tap:
        if (callbacks.tap) callbacks.tap(a.point);
        break;
      case Action::Kind::Key:
        if (callbacks.key) callbacks.key(a.key);
        break;
      case Action::Kind::None:
        break;
    }
  }
  return true;
}

void Window::pace(Uint64& deadline) {
  // Vsync paces the loop by itself, except while the window is hidden or minimised, when
  // presenting returns at once; then, and without vsync, sleep out the rest of the frame.
  const bool hidden =
      (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  const auto period =
      static_cast<Uint64>(std::llround(kFrameSeconds * static_cast<double>(frequency)));
  const Uint64 now = SDL_GetPerformanceCounter();
  if (vsync_ && !hidden) {
    deadline = now;
    return;
  }
  deadline += period;
  if (deadline <= now) {
    deadline = now;  // late: start afresh rather than rush to catch up
    return;
  }
  SDL_Delay(static_cast<Uint32>((deadline - now) * 1000 / frequency));
}

int Window::run(const WindowCallbacks& callbacks) {
  if (callbacks.sink) callbacks.sink(*audio_);
  const host::DrawList empty{canvas_, 0, {}};
  Uint64 deadline = SDL_GetPerformanceCounter();
  while (pump(callbacks)) {
    const host::DrawList& list = callbacks.frame ? callbacks.frame() : empty;
    if (list.canvas.x > 0 && list.canvas.y > 0) canvas_ = list.canvas;
    renderer_->draw(list);
    SDL_RenderPresent(sdl_);
    // A quit asked for meanwhile ends the loop now, not one paced frame later.
    if (SDL_HasEvent(SDL_QUIT)) break;
    pace(deadline);
  }
  return 0;
}

std::unique_ptr<Window> openWindow(WindowOptions options) {
  return Window::open(std::move(options));
}

bool showMessageBox(const std::string& text) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && *asked) {
    // SDL shows a box through X11 or Wayland by itself, whatever driver was asked for; on an
    // invisible one that would be a box nobody asked to see, blocking the run until closed.
    const std::string_view driver = asked;
    if (driver == "dummy" || driver == "offscreen") return false;
  } else {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, displayDrivers().c_str());
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;  // no display: the log line says it
  const bool shown =
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "JuegoQuiz", text.c_str(), nullptr) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return shown;
}

int runWindow(const WindowCallbacks& callbacks, WindowOptions options) {
  auto window = openWindow(std::move(options));
  if (!window) return 1;
  return window->run(callbacks);
}

}  // namespace frontend
