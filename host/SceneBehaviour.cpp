/*
 * Turns the parts of a scene entry that depend on the component registry into document structs:
 * components with typed field values, and the calls of a button. Two entry points write into the
 * `Entry` they are given. Class and method names are checked against the registry at once, while
 * names of objects and templates are only queued in `entry.references`, because the entries they
 * point to may not have been read yet. A fault ends the read through `Reader::fail`, so the order
 * of the checks decides which fault is reported.
 */
#include "host/SceneBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace host::scene {

namespace {

using Value = decltype(FieldDoc::value);

// Only the reference kinds get here, since `readValue` returns earlier for the plain ones; the
// default therefore stands for `FieldKind::Object`.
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

// Accepts integers from -2147483648 to 2147483647 and fails on the rest: 2147483647 passes,
// 2147483648 is refused rather than wrapped. The message prints the value of a number that is no
// integer, and the type name of anything else.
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
  // The range check must come first: the cast would silently change a value outside 32 bits.
  return static_cast<std::int32_t>(value.integer());
}

// The alternative stored in the variant follows the field's declared kind, not the JSON type.
// Plain kinds return from the switch; the three reference kinds break out of it and share the code
// below, which also queues the name in `entry.references`.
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
  // Null is a legal reference to nothing. It queues no reference, so there is nothing to look up
  // later.
  if (value.isNull()) return std::monostate{};
  if (!value.isString())
    at.fail(value, key,
            "expected the name of " +
                std::string(def.kind == FieldKind::Template ? "a template" : "an object") +
                " or null, got " + std::string(value.typeName()));
  const std::string_view name = at.name(value, key);
  // The queued reference keeps a pointer and a view into the parsed document, while the returned
  // string is a copy that outlives it.
  entry.references.push_back({referenceKind(def.kind), key, &value, name, nullptr});
  return std::string(name);
}

// The value of each field of the class in `fields`, in the class's order. One walk over the
// members, each looked up in the class's table: the game's managers have hundreds of fields.
// The reader refuses a key written twice, so each field is found once at most.
std::vector<const Json*> fieldValues(const Json& fields, const ComponentClass& cls,
                                     const Reader& at, const Key& fieldsKey) {
  std::vector<const Json*> values(cls.fields.size(), nullptr);
  for (const Json& m : fields) {
    const FieldDef* def = cls.field(m.key());
    if (def == nullptr) at.fail(m, fieldsKey.member(m.key()), "unknown field of " + cls.name);
    // `def` points into `cls.fields`, so the subtraction gives the field's position: a pointer to
    // the third field yields 2. That keeps `values` parallel to the class's table.
    values[static_cast<std::size_t>(def - cls.fields.data())] = &m;
  }
  return values;
}

// Reads the class first, because the field table that the rest is checked against comes from it.
// Unknown fields are refused before a value is read or a missing required field is noticed. The
// result points into the registry for its class and field definitions, so the registry has to
// outlive it.
ComponentDoc readComponent(const Json& value, const Reader& at, const Key& key,
                           const Registry& registry, Entry& entry) {
  const auto [classValue, fields] = at.object(value, key, {"class", "fields"});
  const Json& classJson = at.require(value, classValue, key.member("class"));
  const std::string_view className = at.text(classJson, key.member("class"));
  ComponentDoc component;
  component.cls = registry.find(className);
  if (component.cls == nullptr)
    at.fail(classJson, key.member("class"), "unknown component class " + echo(className));
  const ComponentClass& cls = *component.cls;

  // Built even when "fields" is absent, since the message for a missing required field still needs
  // this path.
  const Key fieldsKey = key.member("fields");
  if (fields != nullptr) at.anyObject(*fields, fieldsKey);
  // Without "fields" the list is all null but still as long as the class's table, so the loop
  // below can index it either way and report required fields.
  const std::vector<const Json*> values =
      fields != nullptr ? fieldValues(*fields, cls, at, fieldsKey)
                        : std::vector<const Json*>(cls.fields.size(), nullptr);

  // In the order of the class's table, so that the host assigns them in declaration order.
  component.fields.reserve(fields != nullptr ? std::min(fields->size(), cls.fields.size()) : 0);
  for (std::size_t i = 0; i < cls.fields.size(); ++i) {
    const FieldDef& def = cls.fields[i];
    const Json* v = values[i];
    // The fault is located at the closest value that exists: the null itself, else the "fields"
    // object, else the whole component.
    if (def.required && (v == nullptr || v->isNull()))
      at.fail(v != nullptr        ? *v
              : fields != nullptr ? *fields
                                  : value,
              fieldsKey.member(def.name),
              v == nullptr ? "required field of " + cls.name + " is missing"
                           : "required field of " + cls.name + " must not be null");
    // A field that isn't written gets no `FieldDoc`, which keeps it apart from a reference written
    // as null, stored as `std::monostate`.
    if (v != nullptr)
      component.fields.push_back({&def, readValue(*v, def, at, fieldsKey.member(def.name), entry)});
  }
  return component;
}

// A call has two forms. With "setActive" it shows or hides the object and needs no component;
// otherwise it names a component class and one of its methods, both looked up in the registry.
// Either form queues one reference to the object.
BindingDoc readCall(const Json& value, const Reader& at, const Key& key, const Registry& registry,
                    Entry& entry) {
  const auto [objectValue, component, operation, argument, setActive] =
      at.object(value, key, {"object", "component", "operation", "argument", "setActive"});
  BindingDoc call;
  const Json& objectJson = at.require(value, objectValue, key.member("object"));
  const std::string_view object = at.name(objectJson, key.member("object"));
  call.object = object;

  // Tests that the key is present, not its value: "setActive": false takes this branch too and
  // becomes the argument "false".
  if (setActive) {
    const bool on = at.boolean(*setActive, key.member("setActive"));
    const std::pair<const char*, const Json*> others[] = {
        {"component", component}, {"operation", operation}, {"argument", argument}};
    for (const auto& [other, present] : others)
      if (present != nullptr)
        at.fail(*present, key.member(other), "not allowed together with setActive");
    // `component` stays empty, which is what marks the call as SetActive in a `BindingDoc`.
    call.operation = "SetActive";
    call.argument = on ? "true" : "false";
    // The null carrier tells the later check that the object needs no particular component.
    entry.references.push_back(
        {Reference::Kind::Call, key.member("object"), &objectJson, object, nullptr});
    return call;
  }

  const Json& componentJson = at.require(value, component, key.member("component"));
  call.component = at.string(componentJson, key.member("component"));
  // The class is needed before the operation can be checked, since methods are looked up per
  // class.
  const ComponentClass* cls = registry.find(call.component);
  if (cls == nullptr)
    at.fail(componentJson, key.member("component"),
            "unknown component class " + echo(call.component));
  const Json& operationJson = at.require(value, operation, key.member("operation"));
  call.operation = at.string(operationJson, key.member("operation"));
  const MethodDef* method = cls->method(call.operation);
  if (method == nullptr)
    at.fail(operationJson, key.member("operation"),
            "unknown operation " + echo(call.operation) + " of " + call.component);
  // A method that takes an argument may be written without one; `call.argument` then stays empty,
  // which differs from an empty string.
  if (argument) {
    if (!method->takesArgument)
      at.fail(*argument, key.member("argument"),
              call.component + "." + call.operation + " takes no argument");
    call.argument = at.string(*argument, key.member("argument"));
  }
  // Here the class goes along as the carrier. Whether the object really has such a component is
  // decided in `checkReferences`, once the entries are read.
  entry.references.push_back(
      {Reference::Kind::Call, key.member("object"), &objectJson, object, cls});
  return call;
}

}  // namespace

// Appends the components in document order. `readComponent` adds to `entry.references` as well,
// but leaves `doc.components` alone while this loop grows it.
void readComponents(const Json& value, const Reader& at, const Registry& registry, Entry& entry) {
  at.array(value, "components");
  entry.doc.components.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i)
    entry.doc.components.push_back(
        readComponent(value[i], at, Key("components").at(i), registry, entry));
}

// "calls" is required but may be an empty array: `doc.button` then holds an empty list, which
// still makes the object a button, unlike an absent optional.
void readButton(const Json& value, const Reader& at, const Registry& registry, Entry& entry) {
  const auto [callsValue, back] = at.object(value, "button", {"calls", "back"});
  const Json& calls = at.array(at.require(value, callsValue, "button.calls"), "button.calls");
  std::vector<BindingDoc> bindings;
  bindings.reserve(calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i)
    bindings.push_back(readCall(calls[i], at, Key("button.calls").at(i), registry, entry));
  entry.doc.button = std::move(bindings);
  // `back` keeps its default of false when the key is absent.
  if (back) entry.doc.back = at.boolean(*back, "button.back");
}

}  // namespace host::scene
