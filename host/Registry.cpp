#include "host/Registry.h"

#include <algorithm>
#include <stdexcept>

namespace host {

std::string_view fieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Text:
      return "text";
    case FieldKind::Object:
      return "object";
    case FieldKind::Label:
      return "label";
    case FieldKind::Template:
      return "template";
  }
  return "unknown";
}

// Tables hold a few dozen entries at most and are searched while a scene loads, not per
// frame, so a linear search by exact name is all they need.
const FieldDef* ComponentClass::field(std::string_view fieldName) const {
  if (fieldsByName_.size() == fields.size() && !fields.empty()) {
    auto it = std::lower_bound(
        fieldsByName_.begin(), fieldsByName_.end(), fieldName,
        [&](std::size_t i, std::string_view wanted) { return fields[i].name < wanted; });
    return it != fieldsByName_.end() && fields[*it].name == fieldName ? &fields[*it] : nullptr;
  }
  auto it = std::find_if(fields.begin(), fields.end(),
                         [&](const FieldDef& f) { return f.name == fieldName; });
  return it == fields.end() ? nullptr : &*it;
}

void ComponentClass::indexFields() {
  fieldsByName_.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) fieldsByName_[i] = i;
  std::sort(fieldsByName_.begin(), fieldsByName_.end(),
            [&](std::size_t a, std::size_t b) { return fields[a].name < fields[b].name; });
}

const MethodDef* ComponentClass::method(std::string_view methodName) const {
  auto it = std::find_if(methods.begin(), methods.end(),
                         [&](const MethodDef& m) { return m.name == methodName; });
  return it == methods.end() ? nullptr : &*it;
}

void Registry::add(ComponentClass cls) {
  if (find(cls.name) != nullptr)
    throw std::logic_error("component class \"" + cls.name + "\" is registered twice");
  // Held by pointer so that the FieldDef and ComponentClass addresses kept in SceneDocs stay
  // valid however many classes are added later.
  cls.indexFields();
  classes_.push_back(std::make_unique<ComponentClass>(std::move(cls)));
}

const ComponentClass* Registry::find(std::string_view name) const {
  for (const auto& cls : classes_)
    if (cls->name == name) return cls.get();
  return nullptr;
}

}  // namespace host
