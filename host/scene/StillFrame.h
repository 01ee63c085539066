// The frame a scene shows when it loads, against what a frame may draw (host/scene/Limits.h):
// a scene whose first frame would already cost more than any frame may is refused, at the
// object whose image or label goes over, as every other fault of a scene file is.
#pragma once

#include "host/SceneDoc.h"
#include "host/scene/Entry.h"

namespace host::scene {

// The objects shown in the hierarchy, drawn where the scene puts them (a stack's children one
// below another), in drawing order, each image and each label with a text one item; those
// with drawing conditions count as drawn. Both arrangements, when the scene has a wide one.
// `objects` is the list `doc.objects` was read from.
void checkStillFrame(const SceneDoc& doc, const EntryList& objects, const Source& source);

}  // namespace host::scene
