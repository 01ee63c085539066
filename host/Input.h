// Keys as the front ends map them. Tab and the arrow keys move the keyboard focus between the
// shown buttons that a tap would reach, Enter and Space press the focused one, Escape presses
// the topmost shown back control.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

enum class Key : std::uint8_t { Tab, ShiftTab, Left, Right, Up, Down, Enter, Space, Escape };

// "Tab", "Shift+Tab", "Left", "Right", "Up", "Down", "Enter", "Space", "Escape".
std::optional<Key> parseKey(std::string_view name);

}  // namespace host
