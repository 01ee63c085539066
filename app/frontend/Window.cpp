// Window creation and placement, the event pump and the resting loop.
#include "app/frontend/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/frontend/FontFiles.h"

namespace frontend {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Every screen's usable area, in SDL's display order.
std::vector<PixelBox> usableScreens() {
  std::vector<PixelBox> screens;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      screens.push_back({r.x, r.y, r.w, r.h});
  }
  return screens;
}

// Events after which the window's contents must be drawn again, the game's picture the same
// or not: the system may have thrown them away.
bool losesPicture(const SDL_Event& e) {
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      return false;
  }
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

  const std::vector<PixelBox> screens = usableScreens();
  const PixelBox box = openingBox(w->options_.place, screens, w->canvas_);
  w->window_ = SDL_CreateWindow(w->options_.title.c_str(), box.x, box.y, box.w, box.h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    log(std::string("cannot open the window (SDL: ") + SDL_GetError() + ")");
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->window_, kSmallestWindowWidth, kSmallestWindowHeight);
  // The window manager's frame is known only once the window is up: the box again with it,
  // so that the title bar too stays on the screen.
  FrameSize frame;
  if (SDL_GetWindowBordersSize(w->window_, &frame.top, &frame.left, &frame.bottom, &frame.right) ==
          0 &&
      (frame.top | frame.left | frame.bottom | frame.right) != 0) {
    const PixelBox framed = openingBox(w->options_.place, screens, w->canvas_, frame);
    if (!(framed == box)) {
      SDL_SetWindowSize(w->window_, framed.w, framed.h);
      SDL_SetWindowPosition(w->window_, framed.x, framed.y);
    }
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

host::Vec2 Window::outputSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

PixelBox Window::place() const {
  PixelBox box;
  SDL_GetWindowPosition(window_, &box.x, &box.y);
  SDL_GetWindowSize(window_, &box.w, &box.h);
  return box;
}

bool Window::pump(const WindowCallbacks& callbacks) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (losesPicture(event)) mustRedraw_ = true;
    const Viewport v = viewport();
    if (callbacks.pointer)
      if (const auto pointer = pointerOf(event, v)) callbacks.pointer(*pointer);
    const Action a = events_.map(event, v);
    switch (a.kind) {
      case Action::Kind::Quit:
        return false;
      case Action::Kind::Mute:
        if (callbacks.mute) callbacks.mute();
        break;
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

void Window::rest(const LoopStep& step, Pacer& pacer) {
  // An event ends the wait early; the pacer then still keeps frames a period apart, so that a
  // mouse moving over a resting window costs at most 60 frames a second, and none of them is
  // drawn unless the picture changes.
  if (step.waitMs != 0) SDL_WaitEventTimeout(nullptr, step.waitMs);
  const Uint64 sleep = pacer.sleepBefore(SDL_GetPerformanceCounter());
  if (sleep > 0) SDL_Delay(static_cast<Uint32>(sleep * 1000 / SDL_GetPerformanceFrequency()));
}

int Window::run(const WindowCallbacks& callbacks) {
  if (callbacks.sink) callbacks.sink(*audio_);
  const host::DrawList empty{canvas_, 0, {}};
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Pacer pacer(static_cast<Uint64>(std::llround(kFrameSeconds * static_cast<double>(frequency))));
  pacer.sleepBefore(SDL_GetPerformanceCounter());
  while (pump(callbacks)) {
    const host::DrawList& list = callbacks.frame ? callbacks.frame() : empty;
    if (list.canvas.x > 0 && list.canvas.y > 0) canvas_ = list.canvas;
    host::FrameState state;
    if (callbacks.activity)
      state = callbacks.activity();
    else
      state.animating = true;
    state.shownChanged = shown_.changed(list);
    const LoopStep step = planStep(state, mustRedraw_);
    if (step.draw) {
      renderer_->draw(list);
      SDL_RenderPresent(sdl_);
      mustRedraw_ = false;
      ++presented_;
    }
    audio_->catchUp();
    // A quit asked for meanwhile ends the loop now, not one paced frame later.
    if (SDL_HasEvent(SDL_QUIT)) break;
    rest(step, pacer);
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
