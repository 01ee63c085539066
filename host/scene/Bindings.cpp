#include "host/scene/Bindings.h"

#include <utility>

namespace host::scene {

namespace {

// {"object": NAME, "setActive": BOOL}, which takes no other keys.
BindingDoc readSetActive(const Json& setActive, const Json* const (&others)[3], const Key& key,
                         std::string_view object, const Reader& at) {
  const bool on = at.boolean(setActive, key.member("setActive"));
  const char* const names[] = {"component", "operation", "argument"};
  for (std::size_t i = 0; i < 3; ++i)
    if (others[i] != nullptr)
      at.fail(*others[i], key.member(names[i]), "not allowed together with setActive");
  BindingDoc call;
  call.object = object;
  call.operation = "SetActive";
  call.argument = on ? "true" : "false";
  return call;
}

// {"request": NAME}: the front end is asked for NAME, one of those the registry declares.
BindingDoc readRequest(const Json& request, const Key& key, const Registry& registry,
                       const Reader& at) {
  BindingDoc call;
  call.request = at.name(request, key.member("request"));
  if (!registry.hasRequest(call.request)) {
    std::string known;
    for (const std::string& r : registry.requests()) known += (known.empty() ? "" : ", ") + r;
    at.fail(
        request, key.member("request"),
        "no front end answers " + echo(call.request) +
            (known.empty() ? std::string(" (none declares any)") : " (they answer " + known + ")"));
  }
  return call;
}

BindingDoc readCall(const Json& value, const Key& key, std::size_t index, EntryContext& context) {
  const Reader& at = context.at;
  static constexpr KeySet kCallKeys{
      {"object", "component", "operation", "argument", "setActive", "request"}};
  const auto [objectValue, component, operation, argument, setActive, request] =
      at.object(value, key, kCallKeys);
  if (request) {
    for (const auto& [other, name] :
         {std::pair{objectValue, "object"}, std::pair{component, "component"},
          std::pair{operation, "operation"}, std::pair{argument, "argument"},
          std::pair{setActive, "setActive"}})
      if (other != nullptr) at.fail(*other, key.member(name), "not allowed together with request");
    return readRequest(*request, key, context.registry, at);
  }
  const Json& objectJson = at.require(value, objectValue, key.member("object"));
  const std::string_view object = at.name(objectJson, key.member("object"));

  if (setActive) {
    BindingDoc call = readSetActive(*setActive, {component, operation, argument}, key, object, at);
    context.refer(Reference::Slot::Call, index, 0, objectJson, object);
    return call;
  }

  BindingDoc call;
  call.object = object;
  const Json& componentJson = at.require(value, component, key.member("component"));
  call.component = at.string(componentJson, key.member("component"));
  const ComponentClass* cls = context.registry.find(call.component);
  if (cls == nullptr)
    at.fail(componentJson, key.member("component"),
            "unknown component class " + echo(call.component));
  const Json& operationJson = at.require(value, operation, key.member("operation"));
  call.operation = at.string(operationJson, key.member("operation"));
  const MethodDef* method = cls->method(call.operation);
  if (method == nullptr)
    at.fail(operationJson, key.member("operation"),
            "unknown operation " + echo(call.operation) + " of " + call.component);
  if (argument) {
    if (!method->takesArgument)
      at.fail(*argument, key.member("argument"),
              call.component + "." + call.operation + " takes no argument");
    call.argument = at.string(*argument, key.member("argument"));
  }
  context.refer(Reference::Slot::Call, index, 0, objectJson, object, cls);
  return call;
}

}  // namespace

void readButton(const Json& value, EntryContext& context, ObjectDoc& doc) {
  const Reader& at = context.at;
  static constexpr KeySet kButtonKeys{{"calls", "back"}};
  const auto [callsValue, back] = at.object(value, "button", kButtonKeys);
  const Json& calls = at.array(at.require(value, callsValue, "button.calls"), "button.calls");
  std::vector<BindingDoc> bindings;
  bindings.reserve(calls.size());
  std::size_t i = 0;
  for (const Json& call : calls) {
    bindings.push_back(readCall(call, Key("button.calls", i), i, context));
    ++i;
  }
  doc.button = std::move(bindings);
  if (back) doc.back = at.boolean(*back, "button.back");
}

}  // namespace host::scene
