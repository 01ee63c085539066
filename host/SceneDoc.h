// Parsed, validated scene data: what the loader (host/SceneLoader.h) makes of a scene JSON
// document and what the host builds objects from at every scene load. Names stay here as
// written, for messages and for the driver to print; what each name stands for the loader
// has resolved once, to an entry (EntryRef), and the host builds and wires from that.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "host/Elements.h"
#include "host/Geometry.h"
#include "host/Motion.h"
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
  EntryRef resolved{};    // the object
  std::string request{};  // not empty: a request to the front end, and nothing above is set
};

struct ParameterDoc {
  std::string name;
  bool isTrigger = false;
  Effect effect = Effect::None;
  std::string target;  // the object the effect moves; empty: the animator's own object
  std::string shows;   // booleans: an object shown while the value is true; empty: none
  EntryRef resolvedTarget{};
  EntryRef resolvedShows{};
  std::optional<Tween> tween{};  // how a change moves the target, besides the effect
};

// Conditions under which an object is drawn, with its children; all given must hold. While
// they do not, the object and its children are neither drawn nor reached by taps (what the
// player cannot see cannot be touched); its shown flag and dumps stay what the game set.
struct DrawIfDoc {
  std::vector<std::string> allShown;    // objects whose own shown flag is set, every one
  std::vector<std::string> noneShown;   // ... not one
  std::string label;                    // an object with a label whose text reads as a number
  std::optional<float> atLeast;         // ... which is at least this
  std::optional<float> atMost;          // ... and at most this
  std::optional<float> reloadedWithin;  // seconds since the scene was loaded again
  // The operation that asked for that load ("GameManager.BorrarPartida"): the condition holds
  // only after a load that it asked for.
  std::string reloadedBy;
  std::string value;    // the front end's value of this name is set (not empty)
  std::string noValue;  // ... is not set
  std::vector<EntryRef> resolvedAll;
  std::vector<EntryRef> resolvedNone;
  EntryRef resolvedLabel{};
};

// A text computed for drawing in place of the label's own: "{n}" is how many of `countShown`
// have their own shown flag set, "{text}" the text of the label of `textOf`, or the front end's
// value named `value`.
struct DrawTextDoc {
  std::vector<std::string> countShown;
  std::string textOf;
  std::string value;
  std::string format;
  std::vector<EntryRef> resolvedCount;
  EntryRef resolvedTextOf{};
};

// What an object has only for its looks. Absent on most objects, so they cost nothing more.
struct VisualDoc {
  std::optional<Transition> transition;
  std::optional<ButtonLooks> look;
  std::optional<DrawIfDoc> drawIf;
  std::optional<DrawTextDoc> drawText;
  std::optional<float> stackGap;  // its shown children are drawn one below another
  std::string showSound;          // a clip played when it becomes shown; empty: none
};

struct ObjectDoc {
  std::string name;
  std::uint32_t entry = kNoEntry;  // its place in "objects" or "templates"
  Rect rect;                       // logical canvas coordinates (templates: as placed when spawned)
  // Where it is in the scene's wide arrangement (SceneDoc::wideCanvas), in that canvas's
  // coordinates; the same as `rect` in a scene without one.
  Rect wideRect;
  bool shown = true;
  std::optional<Label> label;
  std::optional<Image> image;
  std::optional<std::vector<BindingDoc>> button;
  bool back = false;
  std::optional<std::vector<ParameterDoc>> animator;
  std::optional<std::string> audioClip;
  bool audioLoops = false;  // audio.loop: the clip loops while the object is shown
  std::vector<ComponentDoc> components;
  std::shared_ptr<VisualDoc> visual;  // null: none
  std::vector<ObjectDoc> children;
};

struct SceneDoc {
  std::string name;       // the scene's name, as loaded by name
  std::string file;       // where it came from, for messages
  Vec2 canvas{540, 960};  // the logical canvas
  // A second arrangement of the same objects for outputs wider than tall (a phone turned, a
  // desktop window): its canvas, and each object's ObjectDoc::wideRect. The host draws one
  // arrangement or the other (Host::setWide); nothing else about the objects differs.
  std::optional<Vec2> wideCanvas;
  std::vector<ObjectDoc> objects;
  std::vector<ObjectDoc> templates;

  const ObjectDoc* findTemplate(std::string_view templateName) const;
};

}  // namespace host
