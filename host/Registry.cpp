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

// Every table here holds a few hundred entries at most, each looked up by exact name while a
// scene is parsed, once per program: a scan costs the game's whole scene 0.3 ms (the shipped
// scene's parse: 6.4 ms against 6.1 ms with a hash index), so none is indexed.
const FieldDef* ComponentClass::field(std::string_view fieldName) const {
  auto it = std::find_if(fields.begin(), fields.end(),
                         [&](const FieldDef& f) { return f.name == fieldName; });
  return it == fields.end() ? nullptr : &*it;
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
  classes_.push_back(std::make_unique<ComponentClass>(std::move(cls)));
}

const ComponentClass* Registry::find(std::string_view name) const {
  for (const auto& cls : classes_)
    if (cls->name == name) return cls.get();
  return nullptr;
}

void Registry::declareRequest(std::string name) {
  if (!hasRequest(name)) requests_.push_back(std::move(name));
}

void Registry::declareValue(std::string name) {
  if (!hasValue(name)) values_.push_back(std::move(name));
}

bool Registry::hasRequest(std::string_view name) const {
  return std::any_of(requests_.begin(), requests_.end(),
                     [&](const std::string& r) { return r == name; });
}

bool Registry::hasValue(std::string_view name) const {
  return std::any_of(values_.begin(), values_.end(),
                     [&](const std::string& v) { return v == name; });
}

}  // namespace host
