#include "host/scene/Components.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace host::scene {

namespace {

using Value = decltype(FieldDoc::value);

std::int32_t readInt(const Json& value, const Reader& at, const Key& key) {
  if (!value.isInteger())
    at.fail(value, key,
            value.isNumber() ? "expected an integer, got " + dumpNumber(value)
                             : "expected an integer, got " + std::string(value.typeName()));
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // Unsigned first: integers above INT64_MAX are kept only as unsigned.
  const bool fits = value.isUnsigned() ? value.unsignedInteger() <= std::uint64_t{hi}
                                       : value.integer() >= lo && value.integer() <= hi;
  if (!fits) at.fail(value, key, "integer " + dumpNumber(value) + " does not fit in 32 bits");
  return static_cast<std::int32_t>(value.integer());
}

// The value of field `field` of component `component` of the entry.
Value readValue(const Json& value, const FieldDef& def, const Key& key, std::size_t component,
                std::size_t field, EntryContext& context) {
  const Reader& at = context.at;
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
    at.fail(value, key,
            "expected the name of " +
                std::string(def.kind == FieldKind::Template ? "a template" : "an object") +
                " or null, got " + std::string(value.typeName()));
  const std::string_view name = at.name(value, key);
  context.refer(Reference::Slot::Field, component, field, value, name);
  return std::string(name);
}

// The value of each field of the class in `fields`, in the class's order, into `values`. One
// walk over the members, each looked up in the class's table: the game's managers have
// hundreds of fields. The reader refuses a key written twice, so each field is found once at
// most.
void fieldValues(const Json* fields, const ComponentClass& cls, const Reader& at,
                 const Key& fieldsKey, std::vector<const Json*>& values) {
  values.assign(cls.fields.size(), nullptr);
  if (fields == nullptr) return;
  for (const Json& m : *fields) {
    const FieldDef* def = cls.field(m.key());
    if (def == nullptr) at.fail(m, fieldsKey.member(m.key()), "unknown field of " + cls.name);
    values[static_cast<std::size_t>(def - cls.fields.data())] = &m;
  }
}

[[noreturn]] void missingField(const Json* given, const Json& fields, const FieldDef& def,
                               const ComponentClass& cls, const Reader& at, const Key& fieldsKey) {
  at.fail(given != nullptr ? *given : fields, fieldsKey.member(def.name),
          given == nullptr ? "required field of " + cls.name + " is missing"
                           : "required field of " + cls.name + " must not be null");
}

ComponentDoc readComponent(const Json& value, const Key& key, std::size_t index,
                           EntryContext& context) {
  const Reader& at = context.at;
  static constexpr KeySet kComponentKeys{{"class", "fields"}};
  const auto [classValue, fields] = at.object(value, key, kComponentKeys);
  const Json& classJson = at.require(value, classValue, key.member("class"));
  const std::string_view className = at.text(classJson, key.member("class"));
  ComponentDoc component;
  component.cls = context.registry.find(className);
  if (component.cls == nullptr)
    at.fail(classJson, key.member("class"), "unknown component class " + echo(className));
  const ComponentClass& cls = *component.cls;

  const Key fieldsKey = key.member("fields");
  if (fields != nullptr) at.anyObject(*fields, fieldsKey);
  std::vector<const Json*>& values = context.scratch;
  fieldValues(fields, cls, at, fieldsKey, values);

  // In the order of the class's table, so that the host assigns them in declaration order.
  component.fields.reserve(fields != nullptr ? std::min(fields->size(), cls.fields.size()) : 0);
  for (std::size_t i = 0; i < cls.fields.size(); ++i) {
    const FieldDef& def = cls.fields[i];
    const Json* v = values[i];
    if (def.required && (v == nullptr || v->isNull()))
      missingField(v, fields != nullptr ? *fields : value, def, cls, at, fieldsKey);
    if (v != nullptr)
      component.fields.push_back({&def, readValue(*v, def, fieldsKey.member(def.name), index,
                                                  component.fields.size(), context)});
  }
  return component;
}

}  // namespace

void readComponents(const Json& value, EntryContext& context, ObjectDoc& doc) {
  context.at.array(value, "components");
  doc.components.reserve(value.size());
  std::size_t i = 0;
  for (const Json& component : value) {
    doc.components.push_back(readComponent(component, Key("components", i), i, context));
    ++i;
  }
}

}  // namespace host::scene
