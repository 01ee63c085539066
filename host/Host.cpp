// Scene loading, the frame loop, routines, removals, messages and spawning.
#include "host/Host.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "host/Component.h"
#include "host/Echo.h"

namespace host {

namespace {
// Frames of 1/60 s add up to slightly less than a whole second in binary floating point; a
// routine due at 1.0 s must still run in the 60th frame.
constexpr double kTimeSlack = 1e-9;
}  // namespace

Host::Host(const Registry& registry, Services services)
    : registry_(registry), services_(services) {}

Host::~Host() {
  destroyAll();
}

void Host::log(std::string_view line) {
  if (services_.log) services_.log->write(line);
}

Host::ComponentRef::ComponentRef(Component& component)
    : object_(component.object().ref()), component_(&component) {}

void Host::addScene(SceneDoc scene) {
  std::string name = scene.name;
  scenes_.insert_or_assign(std::move(name), std::make_shared<const SceneDoc>(std::move(scene)));
}

void Host::loadScene(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log("no scene named " + echo(name) + " to load");
    return;
  }
  if (inFrame_ || loading_) {
    requestedLoad_ = std::string(name);
    return;
  }
  loadNow(it->second);
}

void Host::invoke(Component& component, std::string_view operation,
                  const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    logFailure(component, operation, e.what());
  } catch (...) {
    logFailure(component, operation, "unknown failure");
  }
}

void Host::logFailure(const Component& component, std::string_view operation,
                      std::string_view what) {
  log(component.object().name() + "/" + component.componentClass().name + "." +
      std::string(operation) + ": " + std::string(what));
}

// ---- Building a scene ----

void Host::destroyAll() {
  routines_.clear();
  startQueue_.clear();
  removals_.clear();
  inputs_.clear();
  focus_ = {};
  names_.clear();
  // Objects first mark themselves gone so nothing shown during teardown is created anew.
  forEach([](SceneObject& o) { o.removing_ = true; });
  roots_.clear();
}

void Host::loadNow(std::shared_ptr<const SceneDoc> scene) {
  loading_ = true;
  destroyAll();
  current_ = std::move(scene);
  std::vector<std::pair<SceneObject*, const ObjectDoc*>> built;
  roots_.reserve(current_->objects.size());
  for (const ObjectDoc& doc : current_->objects) roots_.push_back(build(doc, nullptr, built));

  std::unordered_set<std::string_view> repeated;
  names_.reserve(built.size());
  for (auto& [object, doc] : built) {
    if (repeated.count(object->name())) continue;
    auto [it, fresh] = names_.emplace(object->name(), object->shared_from_this());
    if (!fresh) {
      names_.erase(it);
      repeated.insert(object->name());
    }
  }
  wire(built, nullptr);
  ++loads_;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    std::shared_ptr<SceneObject> root = roots_[i];
    createShown(*root);
  }
  loading_ = false;
}

std::shared_ptr<SceneObject> Host::build(
    const ObjectDoc& doc, SceneObject* parent,
    std::vector<std::pair<SceneObject*, const ObjectDoc*>>& built) {
  auto object = std::make_shared<SceneObject>(*this, doc.name, doc.rect, doc.shown);
  object->parent_ = parent;
  if (doc.label) object->label_ = *doc.label;
  if (doc.image) object->image_ = *doc.image;
  if (doc.animator) {
    object->animator_.emplace();
    for (const ParameterDoc& p : *doc.animator)
      object->animator_->declare(p.name, p.isTrigger, p.effect);
    object->animator_->attach(services_.log, &time_, doc.name);
  }
  if (doc.audioClip) {
    object->audio_.emplace();
    object->audio_->clip = *doc.audioClip;
    object->audio_->attach(this, doc.name);
  }
  for (const ComponentDoc& cd : doc.components) {
    std::unique_ptr<Component> c = cd.cls->make();
    c->object_ = object.get();
    c->host_ = this;
    c->class_ = cd.cls;
    object->components_.push_back(std::move(c));
  }
  built.emplace_back(object.get(), &doc);
  for (const ObjectDoc& child : doc.children)
    object->children_.push_back(build(child, object.get(), built));
  return object;
}

void Host::wire(const std::vector<std::pair<SceneObject*, const ObjectDoc*>>& built,
                const NameMap* local) {
  auto resolve = [&](std::string_view name) -> ObjectRef {
    if (local) {
      auto it = local->find(name);
      if (it != local->end()) return ObjectRef(it->second);
    }
    auto it = names_.find(name);
    return it != names_.end() ? ObjectRef(it->second) : ObjectRef();
  };

  for (auto& [object, doc] : built) {
    if (doc->animator) {
      for (const ParameterDoc& p : *doc->animator) {
        if (!p.target.empty()) {
          object->animator_->parameter(p.name)->movesAnother = true;
          if (SceneObject* t = resolve(p.target).get())
            t->animatedBy_.push_back({object->ref(), p.name});
        }
        if (!p.shows.empty()) {
          ObjectRef shown = resolve(p.shows);
          object->animator_->parameter(p.name)->onSet = [shown](bool v) { shown.setShown(v); };
        }
      }
    }
    if (doc->button) {
      object->button_.emplace();
      object->button_->back = doc->back;
      for (const BindingDoc& b : *doc->button) {
        Binding binding{b.object, resolve(b.object), b.component, b.operation, b.argument};
        if (!binding.target)
          log(object->name() + ": button target " + echo(b.object) + " not found");
        object->button_->bindings.push_back(std::move(binding));
      }
    }
    for (std::size_t i = 0; i < doc->components.size(); ++i) {
      Component& component = *object->components_[i];
      for (const FieldDoc& field : doc->components[i].fields) {
        if (std::holds_alternative<std::monostate>(field.value)) continue;
        FieldValue value;
        switch (field.def->kind) {
          case FieldKind::Bool:
            value = std::get<bool>(field.value);
            break;
          case FieldKind::Int:
            value = std::get<std::int32_t>(field.value);
            break;
          case FieldKind::Float:
            value = std::get<float>(field.value);
            break;
          case FieldKind::Text:
            value = std::get<std::string>(field.value);
            break;
          case FieldKind::Object:
          case FieldKind::Label: {
            const auto& name = std::get<std::string>(field.value);
            ObjectRef ref = resolve(name);
            if (!ref)
              log(object->name() + ": field " + field.def->name + " names " + echo(name) +
                  ", which is not there");
            value = ref;
            break;
          }
          case FieldKind::Template:
            value = current_->findTemplate(std::get<std::string>(field.value));
            break;
        }
        // As invoke() runs every call into game code, but the field's name is put into words
        // only when the assignment fails: a scene has thousands of fields.
        try {
          field.def->assign(component, value);
        } catch (const std::exception& e) {
          logFailure(component, "field " + field.def->name, e.what());
        } catch (...) {
          logFailure(component, "field " + field.def->name, "unknown failure");
        }
      }
    }
  }
}

// ---- Component life ----

void Host::createShown(SceneObject& object) {
  if (object.removing_ || !object.shownInHierarchy()) return;
  std::shared_ptr<SceneObject> keep = object.shared_from_this();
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
    std::vector<ComponentRef> batch;
    batch.swap(startQueue_);
    std::vector<ComponentRef> waiting;
    for (const ComponentRef& ref : batch) {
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

// ---- The frame ----

void Host::runFrame() {
  runFrame(services_.clock ? services_.clock->nextFrameLength() : 1.0 / 60);
}

void Host::runFrame(double length) {
  inFrame_ = true;
  time_ += length;
  ++frame_;
  runStartUps();
  // Objects spawned during the walk wait for their start-up in the next frame.
  const std::size_t rootsAtStart = roots_.size();
  for (std::size_t i = 0; i < rootsAtStart && i < roots_.size(); ++i) {
    std::shared_ptr<SceneObject> root = roots_[i];
    runUpdates(*root);
  }
  std::vector<Input> inputs;
  inputs.swap(inputs_);
  for (const Input& input : inputs) runInput(input);
  runRoutines();
  runRemovals();
  inFrame_ = false;
  if (requestedLoad_) {
    std::string name = std::move(*requestedLoad_);
    requestedLoad_.reset();
    auto it = scenes_.find(name);
    if (it != scenes_.end()) loadNow(it->second);
  }
}

// ---- Routines ----

void Host::startRoutine(Component& owner, std::string name, double delay,
                        std::function<void()> step) {
  routines_.push_back({ComponentRef(owner), std::move(name), time_ + delay, routineOrder_++, frame_,
                       std::move(step)});
}

void Host::stopRoutines(Component& owner) {
  std::erase_if(routines_, [&](const Routine& r) { return r.owner.is(owner); });
}

void Host::runRoutines() {
  std::vector<std::pair<double, std::uint64_t>> due;
  for (const Routine& r : routines_)
    if (r.startedIn < frame_ && r.due <= time_ + kTimeSlack) due.emplace_back(r.due, r.order);
  std::sort(due.begin(), due.end());
  for (const auto& [when, order] : due) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [order = order](const Routine& r) { return r.order == order; });
    if (it == routines_.end()) continue;  // cancelled by an earlier step
    Routine routine = std::move(*it);
    routines_.erase(it);
    if (Component* owner = routine.owner.get()) invoke(*owner, routine.name, routine.step);
  }
}

// ---- Removal ----

void Host::remove(const ObjectRef& object, double delay) {
  if (object) removals_.push_back({object, time_ + delay});
}

void Host::runRemovals() {
  std::vector<PendingRemoval> due;
  std::erase_if(removals_, [&](const PendingRemoval& r) {
    if (r.due > time_ + kTimeSlack) return false;
    due.push_back(r);
    return true;
  });
  for (const PendingRemoval& r : due)
    if (SceneObject* o = r.object.get()) destroyObject(*o);
}

void Host::forgetSubtree(SceneObject& object) {
  object.removing_ = true;
  // Scene data's references to this object resolve to nothing from now on.
  if (auto it = names_.find(std::string_view(object.name()));
      it != names_.end() && it->second.get() == &object)
    names_.erase(it);
  for (const auto& c : object.components_) {
    std::erase_if(startQueue_, [&](const ComponentRef& r) { return r.is(*c); });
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

// ---- Messages and spawning ----

void Host::sendMessage(SceneObject& target, std::string_view name,
                       std::optional<std::string_view> argument) {
  std::shared_ptr<SceneObject> keep = target.shared_from_this();
  bool answered = false;
  for (std::size_t i = 0; i < target.components_.size(); ++i) {
    Component& c = *target.components_[i];
    const MethodDef* method = c.componentClass().method(name);
    if (!method) continue;
    answered = true;
    invoke(c, name, [&] { method->call(c, method->takesArgument ? argument : std::nullopt); });
  }
  if (!answered) log("message " + echo(name) + " has no receiver on " + echo(target.name()));
}

ObjectRef Host::spawn(TemplateRef templ) {
  if (!templ) {
    log("spawn of a template that is not set");
    return {};
  }
  std::vector<std::pair<SceneObject*, const ObjectDoc*>> built;
  std::shared_ptr<SceneObject> copy = build(*templ, nullptr, built);
  roots_.push_back(copy);
  // Inside a copy, names resolve to the copy's own objects first.
  NameMap local;
  for (auto& [object, doc] : built) local.emplace(object->name(), object->shared_from_this());
  wire(built, &local);
  ++spawned_[templ->name];
  createShown(*copy);
  for (auto& [object, doc] : built)
    if (object->audio_ && object->shownInHierarchy()) object->audio_->play();
  return ObjectRef(copy);
}

void Host::play(std::string_view objectName, std::string_view clip) {
  ++played_[std::string(objectName)];
  if (services_.audio) services_.audio->play(objectName, clip);
}

// ---- Queries ----

namespace {
void walk(const std::vector<std::shared_ptr<SceneObject>>& list,
          const std::function<void(SceneObject&)>& fn) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::shared_ptr<SceneObject> o = list[i];
    fn(*o);
    walk(o->children(), fn);
  }
}

SceneObject* findIn(const std::vector<std::shared_ptr<SceneObject>>& list, std::string_view name) {
  for (const auto& o : list) {
    if (o->name() == name) return o.get();
    if (SceneObject* found = findIn(o->children(), name)) return found;
  }
  return nullptr;
}
}  // namespace

void Host::forEach(const std::function<void(SceneObject&)>& fn) const {
  walk(roots_, fn);
}

SceneObject* Host::find(std::string_view name) const {
  return findIn(roots_, name);
}

}  // namespace host
