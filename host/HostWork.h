// What the host holds to do in the frames to come: start-ups waiting for their objects, timed
// routines, removals due and input queued since the last frame (host/Host.h, "A frame").
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "host/Geometry.h"
#include "host/Input.h"
#include "host/SceneObject.h"

namespace host::work {

// A component through its object's handle: empty once the object is removed. An object owns
// its components for all its life, so the handle outlives neither.
class ComponentRef {
 public:
  explicit ComponentRef(Component& component);
  Component* get() const { return object_ ? component_ : nullptr; }
  bool is(const Component& c) const { return component_ == &c; }

 private:
  ObjectRef object_;
  Component* component_;
};

struct Routine {
  ComponentRef owner;
  std::string name;
  double due;
  std::uint64_t order;
  std::int64_t startedIn;  // a routine never resumes in the frame that started it
  std::function<void()> step;
};

struct PendingRemoval {
  ObjectRef object;
  double due;
};

struct TapInput {
  Vec2 point;
};
struct KeyInput {
  Key key;
};
struct PressInput {
  ObjectRef object;
};
struct CallInput {
  ObjectRef object;
  std::string componentClass;
  std::string operation;
  std::optional<std::string> argument;
};
using Input = std::variant<TapInput, KeyInput, PressInput, CallInput>;

}  // namespace host::work
