// One entry of "objects" or "templates" as read, before the hierarchy and the names that it
// refers to are checked against the whole document. Internal to the scene loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "host/SceneReader.h"

namespace host::scene {

// A name that must resolve once every entry is known.
struct Reference {
  enum class Kind : std::uint8_t {
    Object,    // any object
    Label,     // an object with a label
    Template,  // a template root
    Call,      // a button's target; carries `carrier` unless the call shows or hides it
  };
  Kind kind = Kind::Object;
  Key key;                      // where it is written, for messages
  const Json* value = nullptr;  // the name as written
  std::string_view name;        // a view of the parsed document
  const ComponentClass* carrier = nullptr;
};

// Views of the parsed document stay valid while the entries are checked: both live through
// one parseScene.
struct Entry {
  ObjectDoc doc;                // rect still relative to the parent, children still empty
  const Json* value = nullptr;  // the entry as written
  std::optional<std::string_view> parent;
  const Json* parentValue = nullptr;
  std::optional<Rect> rect;  // as written; absent: fills the parent
  const Json* rectValue = nullptr;
  std::vector<Reference> references;

  Reader reader(const Source& source) const { return Reader(source, doc.path, &doc.name); }
};

// Reads entry `index` of the list `list` ("objects" or "templates").
Entry readEntry(const Json& value, const Source& source, std::string_view list, std::size_t index,
                const Registry& registry);

}  // namespace host::scene
