// The hierarchy of one list of entries ("objects" or "templates"): parents by name, cycles,
// nesting depth, and rectangles in canvas coordinates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/scene/Entry.h"
#include "host/scene/Names.h"

namespace host::scene {

// A message names at most this many objects of a hierarchy cycle, and counts the rest.
inline constexpr std::size_t kCycleNamesShown = 5;

struct Hierarchy {
  std::vector<std::uint32_t> parent;  // kNoEntry: top-level, or a template root
  std::vector<std::uint32_t> root;    // the top-level ancestor, or itself
};

// Links the entries by their "parent" names (looked up in the same list, which `scope`
// holds), rejecting unknown parents, cycles and nesting deeper than kMaxDepth, and turns
// every rect into canvas coordinates, placing each root on the canvas; and the same for the
// wide arrangement, on `wideCanvas` (without one, a wideRect is refused).
Hierarchy link(EntryList& list, const NameScope& scope, const NameTable& names, Vec2 canvas,
               std::optional<Vec2> wideCanvas, const Source& source);

}  // namespace host::scene
