// TEMP local (not committed): replaced by the loader branch.
#include "host/Registry.h"
#include <stdexcept>
#include "host/SceneDoc.h"
namespace host {
std::string_view fieldKindName(FieldKind k) {
  static const char* n[] = {"bool", "int", "float", "text", "object", "label", "template"};
  return n[static_cast<int>(k)];
}
const FieldDef* ComponentClass::field(std::string_view f) const {
  for (auto& d : fields)
    if (d.name == f) return &d;
  return nullptr;
}
const MethodDef* ComponentClass::method(std::string_view m) const {
  for (auto& d : methods)
    if (d.name == m) return &d;
  return nullptr;
}
void Registry::add(ComponentClass c) {
  if (find(c.name)) throw std::logic_error("dup");
  classes_.push_back(std::make_unique<ComponentClass>(std::move(c)));
}
const ComponentClass* Registry::find(std::string_view n) const {
  for (auto& c : classes_)
    if (c->name == n) return c.get();
  return nullptr;
}
const ObjectDoc* SceneDoc::findTemplate(std::string_view n) const {
  for (auto& t : templates)
    if (t.name == n) return &t;
  return nullptr;
}
}  // namespace host
