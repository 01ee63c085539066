// The hierarchy of one list of entries ("objects" or "templates"): parents by name, cycles,
// nesting depth, rectangles in canvas coordinates, and the nested ObjectDoc trees. Internal
// to the scene loader.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/SceneEntry.h"
#include "host/SceneNames.h"

namespace host::scene {

// Deeper nesting is refused: no screen needs a fraction of it, and every walk of the tree,
// here and in the host, may then recurse without a care for the stack.
inline constexpr std::size_t kMaxDepth = 100;

// A message names at most this many objects of a hierarchy cycle, and counts the rest.
inline constexpr std::size_t kCycleNamesShown = 5;

struct Hierarchy {
  std::vector<std::optional<std::size_t>> parent;  // nullopt: top-level, or a template root
  std::vector<std::size_t> root;                   // the top-level ancestor, or itself
};

// Links the entries by their "parent" names (looked up in the same list, which `names`
// indexes), rejecting unknown parents, cycles and nesting deeper than kMaxDepth, and turns
// every rect into canvas coordinates, placing each root on the canvas.
Hierarchy link(std::vector<Entry>& entries, const NameIndex& names, std::string_view list,
               Vec2 canvas, const Source& source);

// Moves the entries into trees, roots and children each in list order.
std::vector<ObjectDoc> assemble(std::vector<Entry>& entries, const Hierarchy& hierarchy);

}  // namespace host::scene
