// Keys: the keys the game answers, whatever a platform calls them, and what each does. Each
// front end has its own table from its key codes (SDL's keycodes, the DOM's key names) to a
// KeyCap; what a KeyCap means to the game is decided here, once.
#pragma once

#include <optional>

#include "host/Input.h"

namespace input {

// A key the game listens to, by what is printed on it.
// M is the front end's (sound on and off, as the sound button's request: FrontEndLink.h),
// not the game's.
enum class KeyCap { Tab, Left, Right, Up, Down, Enter, Space, Escape, Back, M };

// The game's key for a press of `cap`; `shift` held; `repeat`: the press is the system's
// repeat of a held key. Shift+Tab goes back. Holding a key repeats focus moves, which is what
// a held arrow means; it must not press a button again and again, so the pressing keys
// (Enter, Space, Escape, Back) do not repeat.
std::optional<host::Key> gameKey(KeyCap cap, bool shift, bool repeat);

// Whether a press of `cap` turns the sound off or on: M, once per press (a held key does not
// flicker the sound).
bool togglesMute(KeyCap cap, bool repeat);

}  // namespace input
