/*
 * Turns the page's key name and modifier bits into a game key or a mute decision. Both functions
 * first refuse Control, Alt and Meta, then look the name up in one table, and leave the final
 * choice to input/Keys.h, which receives the key cap and whether the key is repeating.
 */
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
    {"GoBack", input::KeyCap::Back},   {"m", input::KeyCap::M},
    {"M", input::KeyCap::M},
};

// The match is exact, case included, which is why M has an entry for each case.
const DomEntry* entryOf(std::string_view key) {
  for (const DomEntry& entry : kDomKeys)
    if (entry.name == key) return &entry;
  return nullptr;
}

}  // namespace

std::optional<host::Key> domKey(std::string_view key, int modifiers) {
  if (modifiers & (kDomControl | kDomAlt | kDomMeta)) return std::nullopt;
  const DomEntry* entry = entryOf(key);
  if (!entry) return std::nullopt;
  // With modifiers 17, that is 1 + 16, both flags are true.
  return input::gameKey(entry->cap, (modifiers & kDomShift) != 0, (modifiers & kDomRepeat) != 0);
}

bool domMuteKey(std::string_view key, int modifiers) {
  if (modifiers & (kDomControl | kDomAlt | kDomMeta)) return false;
  const DomEntry* entry = entryOf(key);
  return entry && input::togglesMute(entry->cap, (modifiers & kDomRepeat) != 0);
}

}  // namespace web
