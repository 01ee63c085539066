// Reading a button and its calls against the component registry: each call names a registered
// class and one of its operations, or shows or hides its object.
#pragma once

#include "host/scene/Entry.h"

namespace host::scene {

// The objects that calls name go to the entry's references.
void readButton(const Json& value, EntryContext& context, ObjectDoc& doc);

}  // namespace host::scene
