// The scene document written in fewer bytes, to download and to parse at every start, and
// read the same by the game: floats as their shortest decimals, keys that say what the
// format's defaults say left out, and the looks and transitions that entries repeat named once
// at the top level (docs/scene-format.md, "Shared looks and transitions").
#pragma once

#include "host/json/JsonTree.h"

namespace scenegen {

void compact(host::json::JsonTree& document);

}  // namespace scenegen
