#include "input/Keys.h"

namespace input {

std::optional<host::Key> gameKey(KeyCap cap, bool shift, bool repeat) {
  switch (cap) {
    case KeyCap::Tab:
      return shift ? host::Key::ShiftTab : host::Key::Tab;
    case KeyCap::Left:
      return host::Key::Left;
    case KeyCap::Right:
      return host::Key::Right;
    case KeyCap::Up:
      return host::Key::Up;
    case KeyCap::Down:
      return host::Key::Down;
    case KeyCap::Enter:
      if (repeat) return std::nullopt;
      return host::Key::Enter;
    case KeyCap::Space:
      if (repeat) return std::nullopt;
      return host::Key::Space;
    case KeyCap::Escape:
    case KeyCap::Back:
      if (repeat) return std::nullopt;
      return host::Key::Escape;
    case KeyCap::M:
      return std::nullopt;
  }
  return std::nullopt;
}

bool togglesMute(KeyCap cap, bool repeat) {
  return cap == KeyCap::M && !repeat;
}

}  // namespace input
