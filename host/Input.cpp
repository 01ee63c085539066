#include "host/Input.h"

#include <array>
#include <utility>

namespace host {

std::optional<Key> parseKey(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Key>, 9> kKeys{{
      {"Tab", Key::Tab},
      {"Shift+Tab", Key::ShiftTab},
      {"Left", Key::Left},
      {"Right", Key::Right},
      {"Up", Key::Up},
      {"Down", Key::Down},
      {"Enter", Key::Enter},
      {"Space", Key::Space},
      {"Escape", Key::Escape},
  }};
  for (const auto& [text, key] : kKeys)
    if (text == name) return key;
  return std::nullopt;
}

}  // namespace host
