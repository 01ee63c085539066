// The base of every game component. The host calls three hooks, each at most once per
// component for the first two:
//   onCreate  when its object first exists in a shown state in the hierarchy;
//   onStart   in the first frame in which its object is shown, after every creation of the
//             same scene load, before that frame's per-frame calls;
//   onUpdate  every frame while its object is shown in the hierarchy (never before onStart).
// Override only what you need. Public operations and scene-settable fields are declared once
// per class in its ComponentClass table (host/Registry.h).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/SceneObject.h"

namespace host {

class ComponentClass;
class Host;

class Component {
 public:
  virtual ~Component();
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void onCreate() {}
  virtual void onStart() {}
  virtual void onUpdate() {}

  SceneObject& object() const { return *object_; }
  Host& host() const { return *host_; }
  const ComponentClass& componentClass() const { return *class_; }
  bool created() const { return created_; }
  bool started() const { return started_; }

 protected:
  // A timed routine step: runs `step` once `delay` seconds of game time have passed, in the
  // routine phase of a later frame. Every call starts one more routine.
  void startRoutine(std::string name, double delay, std::function<void()> step);
  // Cancels every pending routine of this component.
  void stopAllRoutines();
  // A named message to the components of `target`; the receivers run to their end first.
  void sendMessage(const ObjectRef& target, std::string_view name,
                   std::optional<std::string_view> argument = std::nullopt);

 private:
  friend class Host;
  friend class SceneBuilder;

  SceneObject* object_ = nullptr;
  Host* host_ = nullptr;
  const ComponentClass* class_ = nullptr;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace host
