// Component life (creation, start-up, per-frame calls), timed routines and removal.
#include <algorithm>

#include "host/Component.h"
#include "host/Host.h"
#include "host/looks/Server.h"

namespace host {

namespace {
// Frames of 1/60 s add up to slightly less than a whole second in binary floating point; a
// routine due at 1.0 s must still run in the 60th frame.
constexpr double kTimeSlack = 1e-9;
}  // namespace

// ---- Component life ----

void Host::createShown(SceneObject& object) {
  if (object.removing_ || !object.shownInHierarchy()) return;
  std::shared_ptr<SceneObject> keep = object.shared_from_this();
  object.shownAt_ = time_;
  if (object.listenerState()) looks_->shown(object, moment());
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.created_) {
      c.created_ = true;
      invoke(c, "creation", [&] { c.onCreate(); });
    }
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.emplace_back(c);
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    std::shared_ptr<SceneObject> child = object.children_[i];
    createShown(*child);
  }
}

void Host::runStartUps() {
  // Start-ups that show further objects queue more start-ups: they run in this same phase.
  // Objects hidden again before their first shown frame keep waiting.
  for (bool progress = true; progress;) {
    progress = false;
    std::vector<work::ComponentRef> batch;
    batch.swap(startQueue_);
    std::vector<work::ComponentRef> waiting;
    for (const work::ComponentRef& ref : batch) {
      Component* c = ref.get();
      if (c == nullptr) continue;  // its object was removed, or its scene unloaded
      if (c->object().shownInHierarchy()) {
        c->startQueued_ = false;
        c->started_ = true;
        progress = true;
        invoke(*c, "start-up", [&] { c->onStart(); });
      } else {
        waiting.push_back(ref);
      }
    }
    waiting.insert(waiting.end(), startQueue_.begin(), startQueue_.end());
    startQueue_.swap(waiting);
  }
}

void Host::runUpdates(SceneObject& object) {
  if (!object.shown_ || object.removing_) return;
  std::shared_ptr<SceneObject> keep = object.shared_from_this();
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.started_ && object.shownInHierarchy()) invoke(c, "per-frame call", [&] { c.onUpdate(); });
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    std::shared_ptr<SceneObject> child = object.children_[i];
    runUpdates(*child);
  }
}

// ---- Routines ----

void Host::startRoutine(Component& owner, std::string name, double delay,
                        std::function<void()> step) {
  routines_.push_back({work::ComponentRef(owner), std::move(name), time_ + delay, routineOrder_++,
                       frame_, std::move(step)});
}

void Host::stopRoutines(Component& owner) {
  std::erase_if(routines_, [&](const work::Routine& r) { return r.owner.is(owner); });
}

void Host::runRoutines() {
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const work::Routine& r : routines_)
    if (r.startedIn < frame_ && r.due <= time_ + kTimeSlack) due.emplace_back(r.due, r.order);
  std::sort(due.begin(), due.end());
  for (const auto& [when, order] : due) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [order = order](const work::Routine& r) { return r.order == order; });
    if (it == routines_.end()) continue;  // cancelled by an earlier step
    work::Routine routine = std::move(*it);
    routines_.erase(it);
    if (Component* owner = routine.owner.get()) invoke(*owner, routine.name, routine.step);
  }
}

// ---- Removal ----

void Host::remove(const ObjectRef& object, double delay) {
  SceneObject* o = object.get();
  if (o == nullptr) return;
  removals_.push_back({object, time_ + delay});
  if (o->listenerState()) looks_->removalAsked(*o, time_ + delay);
}

void Host::runRemovals() {
  std::vector<work::PendingRemoval> due;
  std::erase_if(removals_, [&](const work::PendingRemoval& r) {
    if (r.due > time_ + kTimeSlack) return false;
    due.push_back(r);
    return true;
  });
  for (const work::PendingRemoval& r : due)
    if (SceneObject* o = r.object.get()) destroyObject(*o);
}

void Host::forgetSubtree(SceneObject& object) {
  // Every handle to it is empty from now on: scene data's references to it reach nothing.
  object.removing_ = true;
  for (const auto& c : object.components_) {
    std::erase_if(startQueue_, [&](const work::ComponentRef& r) { return r.is(*c); });
    stopRoutines(*c);
  }
  for (const auto& child : object.children_) forgetSubtree(*child);
}

void Host::destroyObject(SceneObject& object) {
  std::shared_ptr<SceneObject> keep = object.shared_from_this();
  forgetSubtree(object);
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  std::erase_if(siblings,
                [&](const std::shared_ptr<SceneObject>& o) { return o.get() == &object; });
  // No longer its parent's child: a call that still holds it must not reach the parent.
  object.parent_ = nullptr;
}

}  // namespace host
