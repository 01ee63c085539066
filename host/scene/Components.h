// Reading an entry's components against the component registry: each class must be
// registered, each field one of its class's, each value of the field's kind.
#pragma once

#include "host/scene/Entry.h"

namespace host::scene {

// The names that fields give go to the entry's references.
void readComponents(const Json& value, EntryContext& context, ObjectDoc& doc);

}  // namespace host::scene
