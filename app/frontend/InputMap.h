// InputMap: SDL events as the game's input. Keys map through one table to host::Key; mouse
// clicks and touches become taps at logical canvas coordinates, through the letterbox.
//
// A tap is a press and a release close together (within kTapSlop canvas units), reported at
// the press point, as a phone's tap is: a finger that slides away cancels it. Presses in the
// letterbox bars are not taps. Mouse events that SDL synthesises from touches are ignored,
// since the touch itself is already a tap.
#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "draw/Letterbox.h"
#include "host/Geometry.h"
#include "host/Input.h"

namespace frontend {

// Taps map back through the same letterbox draw/ draws with.
using draw::Letterbox;
using draw::pointsToPixels;

inline constexpr float kTapSlop = 24;

// What the window needs to turn an event's position into a canvas point.
struct Viewport {
  host::Vec2 windowPoints;  // SDL_GetWindowSize
  host::Vec2 outputPixels;  // SDL_GetRendererOutputSize
  Letterbox box;
};

struct Action {
  enum class Kind { None, Tap, Key, Quit };
  Kind kind = Kind::None;
  host::Vec2 point;  // Tap
  host::Key key = host::Key::Enter;

  static Action quit() { return {Kind::Quit, {}, host::Key::Enter}; }
  static Action tapAt(host::Vec2 p) { return {Kind::Tap, p, host::Key::Enter}; }
  static Action pressed(host::Key k) { return {Kind::Key, {}, k}; }
};

// Tab (Shift+Tab), the arrows, Return and keypad Enter, Space, Escape and Android's back
// button; anything else is not game input.
std::optional<host::Key> mapKey(SDL_Keycode key, Uint16 modifiers);

class EventMapper {
 public:
  Action map(const SDL_Event& event, const Viewport& viewport);

 private:
  Action press(std::optional<host::Vec2>& slot, host::Vec2 pixels, const Viewport& v);
  Action release(std::optional<host::Vec2>& slot, host::Vec2 pixels, const Viewport& v);

  std::optional<host::Vec2> mouse_;  // canvas point of the press
  std::map<SDL_FingerID, std::optional<host::Vec2>> fingers_;
};

}  // namespace frontend
