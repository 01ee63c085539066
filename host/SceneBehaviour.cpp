#include "host/SceneBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace host::scene {

namespace {

using Value = decltype(FieldDoc::value);

Reference::Kind referenceKind(FieldKind kind) {
  switch (kind) {
    case FieldKind::Label:
      return Reference::Kind::Label;
    case FieldKind::Template:
      return Reference::Kind::Template;
    default:
      return Reference::Kind::Object;
  }
}

std::int32_t readInt(const Json& value, const Reader& at, const Key& key) {
  if (!value.isInteger())
    at.fail(key, value.isNumber() ? "expected an integer, got " + dumpNumber(value)
                                  : "expected an integer, got " + std::string(value.typeName()));
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // Unsigned first: integers above INT64_MAX are kept only as unsigned.
  const bool fits = value.isUnsigned() ? value.unsignedInteger() <= std::uint64_t{hi}
                                       : value.integer() >= lo && value.integer() <= hi;
  if (!fits) at.fail(key, "integer " + dumpNumber(value) + " does not fit in 32 bits");
  return static_cast<std::int32_t>(value.integer());
}

Value readValue(const Json& value, const FieldDef& def, const Reader& at, const Key& key,
                Entry& entry) {
  switch (def.kind) {
    case FieldKind::Bool:
      return at.boolean(value, key);
    case FieldKind::Int:
      return readInt(value, at, key);
    case FieldKind::Float:
      return at.number(value, key);
    case FieldKind::Text:
      return at.string(value, key);
    case FieldKind::Object:
    case FieldKind::Label:
    case FieldKind::Template:
      break;
  }
  if (value.isNull()) return std::monostate{};
  if (!value.isString())
    at.fail(key, "expected the name of " +
                     std::string(def.kind == FieldKind::Template ? "a template" : "an object") +
                     " or null, got " + std::string(value.typeName()));
  entry.references.push_back({referenceKind(def.kind), key, value.text(), nullptr});
  return std::string(value.text());
}

// Finds the value of each field of the class in `fields`, in the class's order. Each member
// of `fields` is a different key, so when every member was found there is no unknown field.
std::vector<const Json*> fieldValues(const Json& fields, const ComponentClass& cls,
                                     const Reader& at, const Key& fieldsKey) {
  std::vector<const Json*> values(cls.fields.size(), nullptr);
  std::vector<bool> known(fields.size(), false);
  std::size_t found = 0;
  for (std::size_t i = 0; i < cls.fields.size(); ++i) {
    values[i] = Reader::find(fields, cls.fields[i].name);
    if (values[i] == nullptr) continue;
    const auto m = static_cast<std::size_t>(values[i] - fields.begin());
    if (!known[m]) ++found;
    known[m] = true;
  }
  if (found < fields.size())
    for (const Json& m : fields)
      if (cls.field(m.key()) == nullptr)
        at.fail(fieldsKey.member(m.key()), "unknown field of " + cls.name);
  return values;
}

ComponentDoc readComponent(const Json& value, const Reader& at, const Key& key,
                           const Registry& registry, Entry& entry) {
  const auto [classValue, fields] = at.object(value, key, {"class", "fields"});
  const std::string_view className =
      at.text(at.require(classValue, key.member("class")), key.member("class"));
  ComponentDoc component;
  component.cls = registry.find(className);
  if (component.cls == nullptr)
    at.fail(key.member("class"), "unknown component class " + quote(className));
  const ComponentClass& cls = *component.cls;

  const Key fieldsKey = key.member("fields");
  if (fields != nullptr) at.anyObject(*fields, fieldsKey);
  const std::vector<const Json*> values =
      fields != nullptr ? fieldValues(*fields, cls, at, fieldsKey)
                        : std::vector<const Json*>(cls.fields.size(), nullptr);

  // In the order of the class's table, so that the host assigns them in declaration order.
  component.fields.reserve(fields != nullptr ? std::min(fields->size(), cls.fields.size()) : 0);
  for (std::size_t i = 0; i < cls.fields.size(); ++i) {
    const FieldDef& def = cls.fields[i];
    const Json* v = values[i];
    if (def.required && (v == nullptr || v->isNull()))
      at.fail(fieldsKey.member(def.name),
              v == nullptr ? "required field of " + cls.name + " is missing"
                           : "required field of " + cls.name + " must not be null");
    if (v != nullptr)
      component.fields.push_back({&def, readValue(*v, def, at, fieldsKey.member(def.name), entry)});
  }
  return component;
}

BindingDoc readCall(const Json& value, const Reader& at, const Key& key, const Registry& registry,
                    Entry& entry) {
  const auto [objectValue, component, operation, argument, setActive] =
      at.object(value, key, {"object", "component", "operation", "argument", "setActive"});
  BindingDoc call;
  const std::string_view object =
      at.nonEmptyText(at.require(objectValue, key.member("object")), key.member("object"));
  call.object = object;

  if (setActive) {
    const bool on = at.boolean(*setActive, key.member("setActive"));
    const std::pair<const char*, const Json*> others[] = {
        {"component", component}, {"operation", operation}, {"argument", argument}};
    for (const auto& [other, present] : others)
      if (present != nullptr) at.fail(key.member(other), "not allowed together with setActive");
    call.operation = "SetActive";
    call.argument = on ? "true" : "false";
    entry.references.push_back({Reference::Kind::Call, key.member("object"), object, nullptr});
    return call;
  }

  call.component =
      at.string(at.require(component, key.member("component")), key.member("component"));
  const ComponentClass* cls = registry.find(call.component);
  if (cls == nullptr)
    at.fail(key.member("component"), "unknown component class " + quote(call.component));
  call.operation =
      at.string(at.require(operation, key.member("operation")), key.member("operation"));
  const MethodDef* method = cls->method(call.operation);
  if (method == nullptr)
    at.fail(key.member("operation"),
            "unknown operation " + quote(call.operation) + " of " + call.component);
  if (argument) {
    if (!method->takesArgument)
      at.fail(key.member("argument"), call.component + "." + call.operation + " takes no argument");
    call.argument = at.string(*argument, key.member("argument"));
  }
  entry.references.push_back({Reference::Kind::Call, key.member("object"), object, cls});
  return call;
}

}  // namespace

void readComponents(const Json& value, const Reader& at, const Registry& registry, Entry& entry) {
  at.array(value, "components");
  entry.doc.components.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i)
    entry.doc.components.push_back(
        readComponent(value[i], at, Key("components").at(i), registry, entry));
}

void readButton(const Json& value, const Reader& at, const Registry& registry, Entry& entry) {
  const auto [callsValue, back] = at.object(value, "button", {"calls", "back"});
  const Json& calls = at.array(at.require(callsValue, "button.calls"), "button.calls");
  std::vector<BindingDoc> bindings;
  bindings.reserve(calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i)
    bindings.push_back(readCall(calls[i], at, Key("button.calls").at(i), registry, entry));
  entry.doc.button = std::move(bindings);
  if (back) entry.doc.back = at.boolean(*back, "button.back");
}

}  // namespace host::scene
