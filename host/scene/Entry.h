// One entry of "objects" or "templates" as read, before the hierarchy and the names that it
// refers to are checked against the whole document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "host/scene/Names.h"
#include "host/scene/Reader.h"
#include "host/scene/SharedLooks.h"
#include "host/scene/Tree.h"

namespace host::scene {

// A name an entry gives that must resolve once every entry is known, and the place in the
// entry that keeps what it resolves to. Its key is put into words only for a message.
struct Reference {
  enum class Slot : std::uint8_t {
    Field,          // components[a].fields[b]: an object, a label or a template
    Call,           // button.calls[a].object
    Target,         // animator.parameters[a].target
    Shows,          // animator.parameters[a].shows
    DrawIfAll,      // drawIf.allShown[a]
    DrawIfNone,     // drawIf.noneShown[a]
    DrawIfLabel,    // drawIf.label: an object with a label
    DrawTextCount,  // drawText.countShown[a]
    DrawTextOf,     // drawText.textOf: an object with a label
  };
  Slot slot = Slot::Field;
  std::uint32_t name = kNoName;  // interned
  std::uint32_t a = 0;
  std::uint32_t b = 0;
  const Json* value = nullptr;              // the name as written
  const ComponentClass* carrier = nullptr;  // a call's target must carry a component of it
};

// Views of the parsed document stay valid while the entries are checked: both live through
// one parseScene.
struct Entry {
  ObjectDoc* doc = nullptr;  // where it is read into; rect relative to the parent until linked
  const Json* value = nullptr;
  std::uint32_t name = kNoName;    // interned
  std::uint32_t parent = kNoName;  // the parent's name, interned; kNoName: none
  const Json* parentValue = nullptr;
  std::optional<Rect> rect;  // as written; absent: fills the parent
  const Json* rectValue = nullptr;
  std::optional<Rect> wideRect;  // as written; absent: as `rect` says, in the wide arrangement
  const Json* wideRectValue = nullptr;
  std::uint32_t firstReference = 0;  // its references, in its list's
  std::uint32_t references = 0;
};

// One list of entries, "objects" or "templates", with the references of all of them in list
// order.
struct EntryList {
  const char* name;
  std::vector<Entry> entries;
  std::vector<Reference> references;
  std::vector<const Json*> scratch;
  Layout layout;

  Reader reader(const Source& source, std::size_t i) const {
    return Reader(source, name, i, &entries[i].doc->name);
  }
};

// What the readers of an entry's parts share: where faults are reported, the component
// registry, and where the names it gives go.
struct EntryContext {
  const Reader& at;
  const Registry& registry;
  SharedLooks& shared;
  NameTable& names;
  std::vector<Reference>& references;
  std::vector<const Json*>& scratch;  // reused, so that reading a component allocates nothing

  // `name` is interned as a view, so it must be a view of the document's text (which lives
  // through the loading), never of a string being read into: that one moves.
  void refer(Reference::Slot slot, std::size_t a, std::size_t b, const Json& value,
             std::string_view name, const ComponentClass* carrier = nullptr) {
    references.push_back({slot, names.intern(name), static_cast<std::uint32_t>(a),
                          static_cast<std::uint32_t>(b), &value, carrier});
  }
};

// Reads `value` as the next entry of `list`, into the place its layout holds for it.
void readEntry(const Json& value, EntryList& list, const Source& source, const Registry& registry,
               SharedLooks& shared, NameTable& names);

}  // namespace host::scene
