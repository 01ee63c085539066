// The scene tree. A scene object has a name, a parent, children in order, a shown flag of its
// own, elements and components. "Shown in the hierarchy" is its own flag and every ancestor's.
// Objects belong to the host; components and game code hold ObjectRef handles, which go empty
// when the object is removed, so showing or hiding a removed object does nothing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Elements.h"
#include "host/Geometry.h"

namespace host {

class Component;
class Host;
class SceneObject;
struct ObjectDoc;

// A weak handle to a scene object: empty when unset or once the object is removed, even while
// a call that is still running keeps the removed object's memory alive. Every link from one
// scene object to another that may outlive its target goes through one.
class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(const std::shared_ptr<SceneObject>& object)
      : object_(object), raw_(object.get()) {}

  SceneObject* get() const;
  explicit operator bool() const { return get() != nullptr; }

  // No-ops on an empty handle: a bad reference never stops the operation that uses it.
  void setShown(bool shown) const;
  bool shownInHierarchy() const;

 private:
  friend class SceneObject;
  ObjectRef(std::weak_ptr<SceneObject> object, SceneObject* raw)
      : object_(std::move(object)), raw_(raw) {}

  // The weak handle says whether the object is still there; the pointer is where it is, so
  // that a look needs no shared_ptr made and dropped. One thread: nothing frees the object
  // between the two.
  std::weak_ptr<SceneObject> object_;
  SceneObject* raw_ = nullptr;
};

// A handle to an object that carries a label; scene data checks that it does.
class LabelRef {
 public:
  LabelRef() = default;
  explicit LabelRef(ObjectRef object) : object_(std::move(object)) {}

  void setText(std::string_view text) const;
  // The label's text, or nullptr when the handle is empty.
  const std::string* text() const;
  const ObjectRef& object() const { return object_; }

 private:
  ObjectRef object_;
};

// A template: scene data from which copies are spawned as new top-level objects.
using TemplateRef = const ObjectDoc*;

// One binding of a button: an operation of a component on an object, showing or hiding the
// object itself (no component), or a request to the front end (no object). The names are views
// of the scene data the button was built from, which outlives every object built from it
// (host/Host.h).
struct Binding {
  std::string_view objectName;
  ObjectRef target;
  std::string_view componentClass;  // empty: shows or hides the target itself
  std::string_view operation;       // "SetActive" for the show-or-hide binding
  std::optional<std::string_view> argument;
  std::string_view request{};  // not empty: a front-end request, and the rest is empty

  // "Object/Component.Operation(arg)", "Object/SetActive(true)" or "request(name)".
  std::string describe() const;
};

struct Button {
  std::vector<Binding> bindings;
  bool back = false;  // the Escape key presses the topmost shown back control
};

// State that the tree's listener (host/TreeListener.h) keeps for one object: it lives and dies
// with the object, so that the listener finds it without a look-up, and only the listener knows
// what it holds.
class ObjectState {
 public:
  virtual ~ObjectState() = default;
};

// Where an object's shown flag reports its changes: the host, which starts the life of what
// becomes shown in the hierarchy and tells the tree's listener what hides.
class ShowChanges {
 public:
  virtual void hiding(SceneObject& object) = 0;  // its own flag is about to be cleared
  virtual void becameShown(SceneObject& object) = 0;

 protected:
  ~ShowChanges() = default;
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  // Built by the host from `doc`, which outlives it (host/Host.h): the name is the doc's own.
  SceneObject(Host& host, ShowChanges& changes, const ObjectDoc& doc);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return *name_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
  const Rect& rect() const { return rect_; }  // logical canvas coordinates

  bool shownSelf() const { return shown_; }
  bool shownInHierarchy() const;
  // Showing an object whose components were never created creates them at once (and queues
  // their start-up for the next start-up phase), as for every object that becomes shown.
  void setShown(bool shown);

  Label* label() { return label_ ? &*label_ : nullptr; }
  Image* image() { return image_ ? &*image_ : nullptr; }
  Button* button() { return button_ ? &*button_ : nullptr; }
  Animator* animator() { return animator_ ? &*animator_ : nullptr; }
  AudioSource* audio() { return audio_ ? &*audio_ : nullptr; }
  const Label* label() const { return label_ ? &*label_ : nullptr; }
  const Image* image() const { return image_ ? &*image_ : nullptr; }
  const Button* button() const { return button_ ? &*button_ : nullptr; }
  const Animator* animator() const { return animator_ ? &*animator_ : nullptr; }
  const AudioSource* audio() const { return audio_ ? &*audio_ : nullptr; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The first component of kind T on this object, or nullptr.
  template <class T>
  T* component() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  Component* component(std::string_view className) const;

  ObjectRef ref() { return ObjectRef(weak_from_this(), this); }
  Host& host() const { return *host_; }

  // Game time at which it last became shown in the hierarchy (the scene load, for what a
  // load shows).
  double shownAt() const { return shownAt_; }

  // Animator parameters of other objects whose effects move this one. Held through handles:
  // the animator's object may be removed while this one stays.
  struct AnimatedBy {
    ObjectRef owner;  // the object that carries the animator
    std::string parameter;
  };
  const std::vector<AnimatedBy>& animatedBy() const { return animatedBy_; }

  // What the tree's listener keeps for it, attached when it is built; null for most objects.
  ObjectState* listenerState() const { return listenerState_.get(); }
  void keepListenerState(std::unique_ptr<ObjectState> state) { listenerState_ = std::move(state); }

 private:
  friend class Host;
  friend class ObjectRef;
  friend class SceneBuilder;

  // Where the host's arrangement puts it: the doc's rect, or its wideRect (Host::setWide).
  void arrange(bool wide);

  Host* host_;
  ShowChanges* changes_;
  const ObjectDoc* doc_;
  const std::string* name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::shared_ptr<SceneObject>> children_;
  Rect rect_;
  bool shown_ = true;
  bool removing_ = false;
  double shownAt_ = 0;

  std::optional<Label> label_;
  std::optional<Image> image_;
  std::optional<Button> button_;
  std::optional<Animator> animator_;
  std::optional<AudioSource> audio_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<AnimatedBy> animatedBy_;
  std::unique_ptr<ObjectState> listenerState_;
};

}  // namespace host
