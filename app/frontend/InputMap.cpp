// The key table and the press/release pairing of pointers.
#include "app/frontend/InputMap.h"

#include <cmath>

namespace frontend {

namespace {

struct KeyEntry {
  SDL_Keycode sdl;
  host::Key key;
};

constexpr KeyEntry kKeys[] = {
    {SDLK_TAB, host::Key::Tab},        {SDLK_LEFT, host::Key::Left},
    {SDLK_RIGHT, host::Key::Right},    {SDLK_UP, host::Key::Up},
    {SDLK_DOWN, host::Key::Down},      {SDLK_RETURN, host::Key::Enter},
    {SDLK_KP_ENTER, host::Key::Enter}, {SDLK_SPACE, host::Key::Space},
    {SDLK_ESCAPE, host::Key::Escape},  {SDLK_AC_BACK, host::Key::Escape},
};

// Holding a key repeats focus moves, which is what a held arrow means; it must not press a
// button again and again, so the pressing keys do not repeat.
bool repeats(host::Key k) {
  return k == host::Key::Tab || k == host::Key::ShiftTab || k == host::Key::Left ||
         k == host::Key::Right || k == host::Key::Up || k == host::Key::Down;
}

}  // namespace

std::optional<host::Key> mapKey(SDL_Keycode key, Uint16 modifiers) {
  for (const auto& entry : kKeys) {
    if (entry.sdl != key) continue;
    if (entry.key == host::Key::Tab && (modifiers & KMOD_SHIFT)) return host::Key::ShiftTab;
    return entry.key;
  }
  return std::nullopt;
}

Action EventMapper::press(std::optional<host::Vec2>& slot, host::Vec2 pixels, const Viewport& v) {
  slot = v.box.toCanvas(pixels);
  return {};
}

Action EventMapper::release(std::optional<host::Vec2>& slot, host::Vec2 pixels, const Viewport& v) {
  const std::optional<host::Vec2> down = slot;
  slot.reset();
  const std::optional<host::Vec2> up = v.box.toCanvas(pixels);
  if (!down || !up) return {};
  if (std::hypot(up->x - down->x, up->y - down->y) > kTapSlop) return {};
  return Action::tapAt(*down);
}

Action EventMapper::map(const SDL_Event& e, const Viewport& v) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return Action::quit();
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return Action::quit();
      return {};
    case SDL_KEYDOWN: {
      const SDL_Keysym& k = e.key.keysym;
      if (k.sym == SDLK_q && (k.mod & KMOD_CTRL)) return Action::quit();
      const auto key = mapKey(k.sym, k.mod);
      if (!key || (e.key.repeat && !repeats(*key))) return {};
      return Action::pressed(*key);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
      const host::Vec2 px =
          pointsToPixels({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                         v.windowPoints, v.outputPixels);
      return e.type == SDL_MOUSEBUTTONDOWN ? press(mouse_, px, v) : release(mouse_, px, v);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window, so they scale straight to pixels.
      const host::Vec2 px{e.tfinger.x * v.outputPixels.x, e.tfinger.y * v.outputPixels.y};
      auto& slot = fingers_[e.tfinger.fingerId];
      Action a = e.type == SDL_FINGERDOWN ? press(slot, px, v) : release(slot, px, v);
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      return a;
    }
    default:
      return {};
  }
}

}  // namespace frontend
