// The nested ObjectDoc trees of one list of entries, as SceneDoc holds them.
#pragma once

#include <vector>

#include "host/SceneDoc.h"
#include "host/scene/Hierarchy.h"

namespace host::scene {

// Moves the entries into trees, roots and children each in list order.
std::vector<ObjectDoc> assemble(std::vector<Entry>& entries, const Hierarchy& hierarchy);

}  // namespace host::scene
