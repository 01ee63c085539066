// The DOM's key names (KeyboardEvent.key) as the game's keys, through input/Keys.h, which
// decides what each key does on every platform. A key pressed with Control, Alt or Meta is
// the browser's or the system's shortcut (Ctrl+Tab, Alt+Left), never the game's.
#pragma once

#include <optional>
#include <string_view>

#include "host/Input.h"

namespace web {

// The modifier bits the page sends with a key (web/js/input.mjs).
enum DomModifier { kDomShift = 1, kDomControl = 2, kDomAlt = 4, kDomMeta = 8, kDomRepeat = 16 };

std::optional<host::Key> domKey(std::string_view key, int modifiers);
// Whether the key switches the sound off or on (M, input/Keys.h), never with a shortcut's
// modifiers nor on the repeat of a held key.
bool domMuteKey(std::string_view key, int modifiers);

}  // namespace web
