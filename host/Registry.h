// The component registry: each component class declares once, in one table, how it is made,
// its scene-settable fields and its public operations by name. Scene data, button bindings
// and named messages reach components only through these tables, searched by name.
//
//   registry.add(host::ClassBuilder<MiniJuegoScript>("MiniJuegoScript")
//                    .field("Canvas", &MiniJuegoScript::Canvas)
//                    .method("TocarGrub", &MiniJuegoScript::TocarGrub)
//                    .build());
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "host/Component.h"
#include "host/SceneObject.h"

namespace host {

enum class FieldKind : std::uint8_t { Bool, Int, Float, Text, Object, Label, Template };

std::string_view fieldKindName(FieldKind kind);

// A resolved field value, as the host assigns it when it builds a component.
using FieldValue = std::variant<bool, std::int32_t, float, std::string, ObjectRef, TemplateRef>;

struct FieldDef {
  std::string name;
  FieldKind kind;
  std::function<void(Component&, const FieldValue&)> assign;
  bool required = false;  // scene data must set it (to a value, not null)
};

struct MethodDef {
  std::string name;
  bool takesArgument = false;
  std::function<void(Component&, std::optional<std::string_view>)> call;
};

class ComponentClass {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldDef> fields;
  std::vector<MethodDef> methods;

  const FieldDef* field(std::string_view fieldName) const;
  const MethodDef* method(std::string_view methodName) const;
};

class Registry {
 public:
  // A second class of the same name replaces nothing: it is a programming error and throws.
  void add(ComponentClass cls);
  const ComponentClass* find(std::string_view name) const;
  const std::vector<std::unique_ptr<ComponentClass>>& classes() const { return classes_; }

  // The front end's side of a scene (host/FrontEnd.h): the requests its controls may make
  // ({"request": NAME}) and the values it may show (drawIf.value, drawText.value). The program
  // declares every one its front ends know, so that a scene naming another fails to load
  // instead of asking for something nobody answers.
  void declareRequest(std::string name);
  void declareValue(std::string name);
  bool hasRequest(std::string_view name) const;
  bool hasValue(std::string_view name) const;
  const std::vector<std::string>& requests() const { return requests_; }
  const std::vector<std::string>& values() const { return values_; }

 private:
  std::vector<std::unique_ptr<ComponentClass>> classes_;
  std::vector<std::string> requests_;
  std::vector<std::string> values_;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string name) {
    cls_.name = std::move(name);
    cls_.make = [] { return std::make_unique<T>(); };
  }

  ClassBuilder& field(std::string name, bool T::*m) {
    return add(std::move(name), FieldKind::Bool, m);
  }
  ClassBuilder& field(std::string name, std::int32_t T::*m) {
    return add(std::move(name), FieldKind::Int, m);
  }
  ClassBuilder& field(std::string name, float T::*m) {
    return add(std::move(name), FieldKind::Float, m);
  }
  ClassBuilder& field(std::string name, std::string T::*m) {
    return add(std::move(name), FieldKind::Text, m);
  }
  ClassBuilder& field(std::string name, ObjectRef T::*m) {
    return add(std::move(name), FieldKind::Object, m);
  }
  ClassBuilder& field(std::string name, TemplateRef T::*m) {
    return add(std::move(name), FieldKind::Template, m);
  }
  ClassBuilder& field(std::string name, LabelRef T::*m) {
    cls_.fields.push_back(
        {std::move(name), FieldKind::Label, [m](Component& c, const FieldValue& v) {
           static_cast<T&>(c).*m = LabelRef(std::get<ObjectRef>(v));
         }});
    return *this;
  }
  // One element of an array of object handles, for the per-question members.
  template <std::size_t N>
  ClassBuilder& field(std::string name, std::array<ObjectRef, N> T::*m, std::size_t index) {
    cls_.fields.push_back(
        {std::move(name), FieldKind::Object, [m, index](Component& c, const FieldValue& v) {
           (static_cast<T&>(c).*m).at(index) = std::get<ObjectRef>(v);
         }});
    return *this;
  }

  // One element of an array of flags, for members of a fixed set named by a table.
  template <std::size_t N>
  ClassBuilder& field(std::string name, std::array<bool, N> T::*m, std::size_t index) {
    cls_.fields.push_back(
        {std::move(name), FieldKind::Bool, [m, index](Component& c, const FieldValue& v) {
           (static_cast<T&>(c).*m).at(index) = std::get<bool>(v);
         }});
    return *this;
  }

  ClassBuilder& method(std::string name, void (T::*f)()) {
    cls_.methods.push_back(
        {std::move(name), false,
         [f](Component& c, std::optional<std::string_view>) { (static_cast<T&>(c).*f)(); }});
    return *this;
  }
  ClassBuilder& method(std::string name, void (T::*f)(std::optional<std::string_view>)) {
    cls_.methods.push_back(
        {std::move(name), true,
         [f](Component& c, std::optional<std::string_view> arg) { (static_cast<T&>(c).*f)(arg); }});
    return *this;
  }

  // An operation bound to any callable: `void(T&)`, or `void(T&, std::optional<std::string_view>)`
  // for one that takes the argument. A table row then binds a name to its behaviour directly,
  // with no member function standing between them only to be pointed at:
  //   for (const Compuerta& c : kCompuertas)
  //     clase.method(std::string(c.banda.peticion), [&c](GameManager& gm) { gm.pedirBanda(c); });
  template <class F>
  requires(!std::is_member_function_pointer_v<F> &&
           (std::is_invocable_r_v<void, F&, T&, std::optional<std::string_view>> ||
            std::is_invocable_r_v<void, F&, T&>)) ClassBuilder& method(std::string name, F f) {
    if constexpr (std::is_invocable_r_v<void, F&, T&, std::optional<std::string_view>>) {
      cls_.methods.push_back(
          {std::move(name), true,
           [f = std::move(f)](Component& c, std::optional<std::string_view> arg) mutable {
             f(static_cast<T&>(c), arg);
           }});
    } else {
      cls_.methods.push_back(
          {std::move(name), false,
           [f = std::move(f)](Component& c, std::optional<std::string_view>) mutable {
             f(static_cast<T&>(c));
           }});
    }
    return *this;
  }

  // Marks the field added last as one that scene data must set.
  ClassBuilder& required() {
    cls_.fields.back().required = true;
    return *this;
  }

  ComponentClass build() { return std::move(cls_); }

 private:
  template <class V>
  ClassBuilder& add(std::string name, FieldKind kind, V T::*m) {
    cls_.fields.push_back({std::move(name), kind, [m](Component& c, const FieldValue& v) {
                             static_cast<T&>(c).*m = std::get<V>(v);
                           }});
    return *this;
  }

  ComponentClass cls_;
};

}  // namespace host
