#include "web/DomKeys.h"

#include "input/Keys.h"

namespace web {

namespace {

struct DomEntry {
  std::string_view name;
  input::KeyCap cap;
};

// "Spacebar" and the short arrow names are older browsers' spellings; "GoBack" is the key
// some phones' and remotes' back buttons send.
constexpr DomEntry kDomKeys[] = {
    {"Tab", input::KeyCap::Tab},       {"ArrowLeft", input::KeyCap::Left},
    {"Left", input::KeyCap::Left},     {"ArrowRight", input::KeyCap::Right},
    {"Right", input::KeyCap::Right},   {"ArrowUp", input::KeyCap::Up},
    {"Up", input::KeyCap::Up},         {"ArrowDown", input::KeyCap::Down},
    {"Down", input::KeyCap::Down},     {"Enter", input::KeyCap::Enter},
    {" ", input::KeyCap::Space},       {"Spacebar", input::KeyCap::Space},
    {"Escape", input::KeyCap::Escape}, {"Esc", input::KeyCap::Escape},
    {"GoBack", input::KeyCap::Back},
};

}  // namespace

std::optional<host::Key> domKey(std::string_view key, int modifiers) {
  if (modifiers & (kDomControl | kDomAlt | kDomMeta)) return std::nullopt;
  for (const DomEntry& entry : kDomKeys)
    if (entry.name == key)
      return input::gameKey(entry.cap, (modifiers & kDomShift) != 0, (modifiers & kDomRepeat) != 0);
  return std::nullopt;
}

}  // namespace web
