#include "host/SceneDoc.h"

namespace host {

const ObjectDoc* SceneDoc::findTemplate(std::string_view templateName) const {
  // The loader guarantees template names are unique, so the first match is the only one.
  for (const ObjectDoc& t : templates)
    if (t.name == templateName) return &t;
  return nullptr;
}

}  // namespace host
