#include "host/Registry.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace host {

namespace {

// Names are compared where a scene is loaded and a message sent: length first, which tells
// most of them apart, then the bytes, without a call to memcmp for the short ones.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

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

// Method tables and the list of classes hold a few dozen entries at most, searched by exact
// name; fields are many, so they are hashed.
const FieldDef* ComponentClass::field(std::string_view fieldName) const {
  if (fieldSlots_.empty() || fields.empty()) {
    auto it = std::find_if(fields.begin(), fields.end(),
                           [&](const FieldDef& f) { return sameName(f.name, fieldName); });
    return it == fields.end() ? nullptr : &*it;
  }
  const std::size_t mask = fieldSlots_.size() - 1;
  for (std::size_t i = std::hash<std::string_view>{}(fieldName)&mask;; i = (i + 1) & mask) {
    if (fieldSlots_[i] == 0) return nullptr;
    const FieldDef& f = fields[fieldSlots_[i] - 1];
    if (sameName(f.name, fieldName)) return &f;
  }
}

void ComponentClass::indexFields() {
  std::size_t size = 16;
  while (size < 2 * fields.size()) size *= 2;
  fieldSlots_.assign(size, 0);
  for (std::size_t f = 0; f < fields.size(); ++f) {
    std::size_t i = std::hash<std::string_view>{}(fields[f].name) & (size - 1);
    while (fieldSlots_[i] != 0) i = (i + 1) & (size - 1);
    fieldSlots_[i] = static_cast<std::uint32_t>(f + 1);
  }
}

const MethodDef* ComponentClass::method(std::string_view methodName) const {
  auto it = std::find_if(methods.begin(), methods.end(),
                         [&](const MethodDef& m) { return sameName(m.name, methodName); });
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
    if (sameName(cls->name, name)) return cls.get();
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
                     [&](const std::string& r) { return sameName(r, name); });
}

bool Registry::hasValue(std::string_view name) const {
  return std::any_of(values_.begin(), values_.end(),
                     [&](const std::string& v) { return sameName(v, name); });
}

}  // namespace host
