// The parts of an entry that reach the component registry: its components with their field
// values, and its button's calls. Internal to the scene loader.
#pragma once

#include "host/SceneEntry.h"

namespace host::scene {

void readComponents(const Json& value, const Reader& at, const Registry& registry, Entry& entry);
void readButton(const Json& value, const Reader& at, const Registry& registry, Entry& entry);

}  // namespace host::scene
