// Parsed, validated scene data: what the loader (host/SceneLoader.h) makes of a scene JSON
// document and what the host builds objects from at every scene load. Names stay names here;
// the host resolves them to handles when it builds the objects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/Elements.h"
#include "host/Geometry.h"
#include "host/Registry.h"

namespace host {

// A field value as written: a name stands for an object or a template, resolved at build.
struct FieldDoc {
  const FieldDef* def = nullptr;
  std::variant<std::monostate, bool, std::int32_t, float, std::string> value;  // monostate: null
};

struct ComponentDoc {
  const ComponentClass* cls = nullptr;
  std::vector<FieldDoc> fields;
};

struct BindingDoc {
  std::string object;
  std::string component;  // empty: SetActive
  std::string operation;
  std::optional<std::string> argument;
};

struct ParameterDoc {
  std::string name;
  bool isTrigger = false;
  Effect effect = Effect::None;
  std::string target;  // the object the effect moves; empty: the animator's own object
  std::string shows;   // booleans: an object shown while the value is true; empty: none
};

struct ObjectDoc {
  std::string name;
  std::string path;  // "objects[12]" or "templates[3]", for messages
  Rect rect;         // logical canvas coordinates (templates: as placed when spawned)
  bool shown = true;
  std::optional<Label> label;
  std::optional<Image> image;
  std::optional<std::vector<BindingDoc>> button;
  bool back = false;
  std::optional<std::vector<ParameterDoc>> animator;
  std::optional<std::string> audioClip;
  std::vector<ComponentDoc> components;
  std::vector<ObjectDoc> children;
};

struct SceneDoc {
  std::string name;       // the scene's name, as loaded by name
  std::string file;       // where it came from, for messages
  Vec2 canvas{540, 960};  // the logical canvas
  std::vector<ObjectDoc> objects;
  std::vector<ObjectDoc> templates;

  const ObjectDoc* findTemplate(std::string_view templateName) const;
};

}  // namespace host
