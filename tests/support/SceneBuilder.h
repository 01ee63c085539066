// Small builders for scene data in tests, so a fixture reads like the tree it makes.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "host/SceneLoader.h"

namespace testing_support {

// Builds scene data through chained calls: Obj's methods change the ObjectDoc it holds and return
// the same Obj, the conversion operator copies that document out, and scene() gathers the copies
// into a SceneDoc. References between objects stay plain names until scene() resolves them with
// every list in place, so an object can name one that comes later.
struct Obj {
  host::ObjectDoc doc;

  explicit Obj(std::string name, host::Rect rect = {0, 0, 540, 960}) {
    doc.name = std::move(name);
    doc.rect = rect;
  }
  Obj& hidden() {
    doc.shown = false;
    return *this;
  }
  Obj& image(bool hit = true) {
    doc.image = host::Image{};
    doc.image->hit = hit;
    return *this;
  }
  Obj& label(std::string text) {
    doc.label = host::Label{};
    doc.label->text = std::move(text);
    return *this;
  }
  Obj& audio(std::string clip) {
    doc.audioClip = std::move(clip);
    return *this;
  }
  // With fields given, cls must not be null, because each name is looked up through it to form the
  // stored field.
  Obj& component(const host::ComponentClass* cls,
                 std::vector<std::pair<std::string, decltype(host::FieldDoc::value)>> fields = {}) {
    host::ComponentDoc c;
    c.cls = cls;
    for (auto& [name, value] : fields) c.fields.push_back({cls->field(name), value});
    doc.components.push_back(std::move(c));
    return *this;
  }
  Obj& button(std::vector<host::BindingDoc> calls, bool back = false) {
    doc.button = std::move(calls);
    doc.back = back;
    // An image set earlier is kept, so image(false) followed by button() still has hit false;
    // otherwise the default image is added.
    if (!doc.image) image();
    return *this;
  }
  Obj& trigger(std::string name, host::Effect effect = host::Effect::None,
               std::string target = "") {
    // The list is created once and then appended to, so trigger, boolean, trigger in one chain
    // leaves three entries in that order.
    if (!doc.animator) doc.animator.emplace();
    doc.animator->push_back({std::move(name), true, effect, std::move(target), ""});
    return *this;
  }
  Obj& boolean(std::string name, host::Effect effect = host::Effect::None, std::string target = "",
               std::string shows = "") {
    if (!doc.animator) doc.animator.emplace();
    doc.animator->push_back({std::move(name), false, effect, std::move(target), std::move(shows)});
    return *this;
  }
  Obj& children(std::initializer_list<Obj> kids) {
    // Children are copied in, so finish a child before passing it; later changes to it do not
    // reach the parent.
    for (const Obj& k : kids) doc.children.push_back(k.doc);
    return *this;
  }
  operator host::ObjectDoc() const { return doc; }
};

inline host::SceneDoc scene(std::string name, std::vector<host::ObjectDoc> objects,
                            std::vector<host::ObjectDoc> templates = {}) {
  host::SceneDoc s;
  s.name = std::move(name);
  s.file = "test";
  s.objects = std::move(objects);
  s.templates = std::move(templates);
  host::resolveNames(s);
  return s;
}

inline host::BindingDoc callOf(std::string object, std::string component, std::string op,
                               std::optional<std::string> arg = std::nullopt) {
  return {std::move(object), std::move(component), std::move(op), std::move(arg)};
}

inline host::BindingDoc setActiveOf(std::string object, bool value) {
  return {std::move(object), "", "SetActive", value ? "true" : "false"};
}

}  // namespace testing_support
