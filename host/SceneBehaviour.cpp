#include "host/SceneBehaviour.h"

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

std::int32_t readInt(const Json& value, const Reader& at, const std::string& key) {
  if (!value.is_number_integer())
    at.fail(key, value.is_number() ? "expected an integer, got " + value.dump()
                                   : "expected an integer, got " + std::string(value.type_name()));
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  // Unsigned first: nlohmann keeps integers above INT64_MAX only as unsigned.
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= std::uint64_t{hi}
                        : value.get<std::int64_t>() >= lo && value.get<std::int64_t>() <= hi;
  if (!fits) at.fail(key, "integer " + value.dump() + " does not fit in 32 bits");
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

Value readValue(const Json& value, const FieldDef& def, const Reader& at, const std::string& key,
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
  if (value.is_null()) return std::monostate{};
  if (!value.is_string())
    at.fail(key, "expected the name of " +
                     std::string(def.kind == FieldKind::Template ? "a template" : "an object") +
                     " or null, got " + value.type_name());
  std::string name = value.get<std::string>();
  entry.references.push_back({referenceKind(def.kind), key, name, nullptr});
  return name;
}

ComponentDoc readComponent(const Json& value, const Reader& at, const std::string& key,
                           const Registry& registry, Entry& entry) {
  at.object(value, key, {"class", "fields"});
  const std::string className =
      at.string(at.require(value, "class", key + ".class"), key + ".class");
  ComponentDoc component;
  component.cls = registry.find(className);
  if (component.cls == nullptr)
    at.fail(key + ".class", "unknown component class " + quote(className));

  const std::string fieldsKey = key + ".fields";
  static const Json none = Json::object();
  const Json* fields = Reader::find(value, "fields");
  if (fields == nullptr) fields = &none;
  at.anyObject(*fields, fieldsKey);
  for (const auto& [name, unused] : fields->items())
    if (component.cls->field(name) == nullptr)
      at.fail(member(fieldsKey, name), "unknown field of " + className);

  // In the order of the class's table, so that the host assigns them in declaration order.
  for (const FieldDef& def : component.cls->fields) {
    const std::string fieldKey = member(fieldsKey, def.name);
    const Json* v = Reader::find(*fields, def.name);
    if (def.required && (v == nullptr || v->is_null()))
      at.fail(fieldKey, v == nullptr ? "required field of " + className + " is missing"
                                     : "required field of " + className + " must not be null");
    if (v != nullptr) component.fields.push_back({&def, readValue(*v, def, at, fieldKey, entry)});
  }
  return component;
}

BindingDoc readCall(const Json& value, const Reader& at, const std::string& key,
                    const Registry& registry, Entry& entry) {
  at.object(value, key, {"object", "component", "operation", "argument", "setActive"});
  BindingDoc call;
  call.object = at.nonEmpty(at.require(value, "object", key + ".object"), key + ".object");

  if (const Json* shown = Reader::find(value, "setActive")) {
    const bool on = at.boolean(*shown, key + ".setActive");
    for (const char* other : {"component", "operation", "argument"})
      if (Reader::find(value, other) != nullptr)
        at.fail(key + "." + other, "not allowed together with setActive");
    call.operation = "SetActive";
    call.argument = on ? "true" : "false";
    entry.references.push_back({Reference::Kind::Call, key + ".object", call.object, nullptr});
    return call;
  }

  call.component =
      at.string(at.require(value, "component", key + ".component"), key + ".component");
  const ComponentClass* cls = registry.find(call.component);
  if (cls == nullptr)
    at.fail(key + ".component", "unknown component class " + quote(call.component));
  call.operation =
      at.string(at.require(value, "operation", key + ".operation"), key + ".operation");
  const MethodDef* method = cls->method(call.operation);
  if (method == nullptr)
    at.fail(key + ".operation",
            "unknown operation " + quote(call.operation) + " of " + call.component);
  if (const Json* argument = Reader::find(value, "argument")) {
    if (!method->takesArgument)
      at.fail(key + ".argument", call.component + "." + call.operation + " takes no argument");
    call.argument = at.string(*argument, key + ".argument");
  }
  entry.references.push_back({Reference::Kind::Call, key + ".object", call.object, cls});
  return call;
}

}  // namespace

void readComponents(const Json& value, const Reader& at, const Registry& registry, Entry& entry) {
  at.array(value, "components");
  for (std::size_t i = 0; i < value.size(); ++i)
    entry.doc.components.push_back(
        readComponent(value[i], at, element("components", i), registry, entry));
}

void readButton(const Json& value, const Reader& at, const Registry& registry, Entry& entry) {
  at.object(value, "button", {"calls", "back"});
  const Json& calls = at.array(at.require(value, "calls", "button.calls"), "button.calls");
  std::vector<BindingDoc> bindings;
  for (std::size_t i = 0; i < calls.size(); ++i)
    bindings.push_back(readCall(calls[i], at, element("button.calls", i), registry, entry));
  entry.doc.button = std::move(bindings);
  if (const Json* back = Reader::find(value, "back"))
    entry.doc.back = at.boolean(*back, "button.back");
}

}  // namespace host::scene
