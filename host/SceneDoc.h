// Parsed, validated scene data: what the loader (host/SceneLoader.h) makes of a scene JSON
// document and what the host builds objects from at every scene load. Names stay here as
// written, for messages and for the driver to print; what each name stands for the loader
// has resolved once, to an entry (EntryRef), and the host builds and wires from that.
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

// The place of an entry in its list of the scene file, "objects" or "templates".
inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

// What a name in scene data stands for, as the loader resolved it: an entry of "objects", or
// an entry of "templates" (a template's root, or a part of the template that holds the name,
// which in a spawned copy is the copy's own object). Empty: nothing (a null field, or a name
// of a scene made in code that stands for no single object).
struct EntryRef {
  enum class List : std::uint8_t { None, Objects, Templates };
  List list = List::None;
  std::uint32_t index = kNoEntry;

  explicit operator bool() const { return list != List::None; }
  friend bool operator==(const EntryRef&, const EntryRef&) = default;
};

// A field value as written: a name stands for an object or a template, which `resolved` says.
struct FieldDoc {
  const FieldDef* def = nullptr;
  std::variant<std::monostate, bool, std::int32_t, float, std::string> value;  // monostate: null
  EntryRef resolved{};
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
  EntryRef resolved{};  // the object
};

struct ParameterDoc {
  std::string name;
  bool isTrigger = false;
  Effect effect = Effect::None;
  std::string target;  // the object the effect moves; empty: the animator's own object
  std::string shows;   // booleans: an object shown while the value is true; empty: none
  EntryRef resolvedTarget{};
  EntryRef resolvedShows{};
};

struct ObjectDoc {
  std::string name;
  std::uint32_t entry = kNoEntry;  // its place in "objects" or "templates"
  Rect rect;                       // logical canvas coordinates (templates: as placed when spawned)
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
