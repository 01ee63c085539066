// The key table and the press/release pairing of pointers.
#include "app/frontend/InputMap.h"

#include "input/Keys.h"

namespace frontend {

namespace {

struct KeyEntry {
  SDL_Keycode sdl;
  input::KeyCap cap;
};

constexpr KeyEntry kKeys[] = {
    {SDLK_TAB, input::KeyCap::Tab},
    {SDLK_LEFT, input::KeyCap::Left},
    {SDLK_RIGHT, input::KeyCap::Right},
    {SDLK_UP, input::KeyCap::Up},
    {SDLK_DOWN, input::KeyCap::Down},
    {SDLK_RETURN, input::KeyCap::Enter},
    {SDLK_KP_ENTER, input::KeyCap::Enter},
    {SDLK_SPACE, input::KeyCap::Space},
    {SDLK_ESCAPE, input::KeyCap::Escape},
    {SDLK_AC_BACK, input::KeyCap::Back},
    {SDLK_m, input::KeyCap::M},
};

const KeyEntry* entryOf(SDL_Keycode key) {
  for (const auto& entry : kKeys)
    if (entry.sdl == key) return &entry;
  return nullptr;
}

std::optional<host::Key> keyOf(SDL_Keycode key, Uint16 modifiers, bool repeat) {
  const KeyEntry* entry = entryOf(key);
  if (!entry) return std::nullopt;
  return input::gameKey(entry->cap, (modifiers & KMOD_SHIFT) != 0, repeat);
}

Action tapOrNothing(std::optional<host::Vec2> point) {
  return point ? Action::tapAt(*point) : Action{};
}

}  // namespace

std::optional<host::Key> mapKey(SDL_Keycode key, Uint16 modifiers) {
  return keyOf(key, modifiers, false);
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
      // Ctrl+M, Alt+M and the like belong to the system and other programs.
      const KeyEntry* entry = entryOf(k.sym);
      if (entry && (k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0 &&
          input::togglesMute(entry->cap, e.key.repeat != 0))
        return Action::mute();
      const auto key = keyOf(k.sym, k.mod, e.key.repeat != 0);
      return key ? Action::pressed(*key) : Action{};
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return {};
      const host::Vec2 px =
          pointsToPixels({static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                         v.windowPoints, v.outputPixels);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        mouse_.press(0, px, v.box);
        return {};
      }
      return tapOrNothing(mouse_.release(0, px, v.box));
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window, so they scale straight to pixels.
      const host::Vec2 px{e.tfinger.x * v.outputPixels.x, e.tfinger.y * v.outputPixels.y};
      const input::PointerId id = e.tfinger.fingerId;
      if (e.type == SDL_FINGERDOWN) {
        fingers_.press(id, px, v.box);
        return {};
      }
      return tapOrNothing(fingers_.release(id, px, v.box));
    }
    default:
      return {};
  }
}

}  // namespace frontend
