// InputMap: SDL events as the game's input. SDL's keycodes map through one table to the keys
// the game answers (input/Keys.h decides what each does); mouse clicks and touches become taps
// at logical canvas coordinates, through the letterbox (input/Taps.h: what counts as a tap).
// Mouse events that SDL synthesises from touches are ignored, since the touch itself is
// already a tap.
#pragma once

#include <SDL.h>

#include <optional>

#include "draw/Letterbox.h"
#include "host/Geometry.h"
#include "host/Input.h"
#include "input/Taps.h"

namespace frontend {

// Taps map back through the same letterbox draw/ draws with.
using draw::Letterbox;
using draw::pointsToPixels;

using input::kTapSlop;

// What the window needs to turn an event's position into a canvas point.
struct Viewport {
  host::Vec2 windowPoints;  // SDL_GetWindowSize
  host::Vec2 outputPixels;  // SDL_GetRendererOutputSize
  Letterbox box;
};

struct Action {
  // Mute: the sound switched off or on (M), the front end's own business.
  enum class Kind { None, Tap, Key, Quit, Mute };
  Kind kind = Kind::None;
  host::Vec2 point;  // Tap
  host::Key key = host::Key::Enter;

  static Action quit() { return {Kind::Quit, {}, host::Key::Enter}; }
  static Action tapAt(host::Vec2 p) { return {Kind::Tap, p, host::Key::Enter}; }
  static Action pressed(host::Key k) { return {Kind::Key, {}, k}; }
  static Action mute() { return {Kind::Mute, {}, host::Key::Enter}; }
};

// Tab (Shift+Tab), the arrows, Return and keypad Enter, Space, Escape and Android's back
// button; anything else is not game input (M is the sound switch, an Action of its own).
std::optional<host::Key> mapKey(SDL_Keycode key, Uint16 modifiers);

class EventMapper {
 public:
  Action map(const SDL_Event& event, const Viewport& viewport);

 private:
  input::TapTracker mouse_;    // one pointer
  input::TapTracker fingers_;  // by SDL's finger ids
};

}  // namespace frontend
