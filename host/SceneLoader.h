// The scene loader: reads a scene JSON document (format: docs/scene-format.md) into a
// SceneDoc and checks it whole before the first frame. Every fault is a SceneError with one
// line that names the file, the entry and the key:
//   scenes/x.json: objects[4] "Boton": button.calls[0].operation: unknown operation "Foo" of
//   GameManager (line 12, column 9)
//
// Its parts live in host/scene/, namespace host::scene, in the order a load runs them, after
// the JSON reader of host/json/:
//   Json.h, JsonParser.h      (host/json/) the document as one array of values in document
//                             order, read in one pass (the loop, containers and keys in
//                             JsonParser.cpp, with JsonScan.h; strings in JsonStrings.cpp,
//                             numbers in JsonNumbers.cpp)
//   Reader.h, Key.h, Limits.h typed reads of values that fail with a located message, the key
//                             paths those messages name, and what a scene may hold at most
//   KeySet.h, Text.h          the keys each kind of object may hold, and short texts compared
//   SharedLooks.h             the looks and transitions the scene names at its top level, for
//                             entries to give by name
//   Tree.h                    where each entry is read into: SceneDoc's trees, laid out first
//                             when the names and parents allow
//   Entry.h                   one entry of "objects" or "templates" as read; its parts:
//     ReadElements.h          label, image, animator, audio
//     Components.h            components and their field values, against the registry
//     Bindings.h              a button's calls, against the registry
//     ReadLooks.h             what it has only for its looks: transition, look, drawIf,
//                             drawText, stack, showSound
//   Names.h                   every name interned once as it is read, and the scopes it is
//                             looked up in
//   Hierarchy.h               parents, cycles, nesting depth and canvas rectangles
//   References.h              every name an entry refers to, resolved to the entry it stands
//                             for, with the checks of its sort (a label, a component, a
//                             template)
//   StillFrame.h              the frame the scene shows at load, against what a frame may
//                             draw (FrameBudget.h)
//   Loader.cpp                parseScene, the steps above in order
//   CodeScenes.cpp            resolveNames, the same lookups for a scene made in code
// Names are resolved here and only here: the host builds and wires objects from the entries
// a SceneDoc records (EntryRef), never by name. A message's text (the place of an entry, a key
// path) is put together only when a fault is reported.
#pragma once

#include <string>
#include <string_view>

#include "host/Registry.h"
#include "host/SceneDoc.h"

namespace host {

SceneDoc parseScene(std::string_view json, const std::string& file, const Registry& registry);

// For a scene made in code rather than read from a file (tests make scenes so): numbers its
// entries in tree order and resolves its names by the loader's rules, except that a name that
// stands for no single object is left unresolved instead of failing. Such a reference then
// reaches nothing, and the host logs it when it wires the objects.
void resolveNames(SceneDoc& scene);

}  // namespace host
