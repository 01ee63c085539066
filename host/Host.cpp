// Scenes by name, the frame, every call into game code, messages and queries. Loads and
// spawned copies are in HostLoad.cpp (building objects: SceneBuilder.cpp), component life,
// routines and removal in HostLife.cpp, input in HostInput.cpp; the draw list and the front
// end's values are the looks' (host/looks/).
#include "host/Host.h"

#include <algorithm>
#include <exception>

#include "host/Component.h"
#include "host/Echo.h"
#include "host/SceneBuilder.h"
#include "host/looks/Server.h"

namespace host {

Host::Host(const Registry& registry, Services services)
    : registry_(registry),
      services_(services),
      looks_(std::make_unique<looks::Server>(time_, services_)),
      builder_(std::make_unique<SceneBuilder>(*this, static_cast<ShowChanges&>(*this),
                                              static_cast<AudioSink&>(*this), *looks_, time_)) {}

Host::~Host() {
  destroyAll();
}

void Host::log(std::string_view line) {
  if (services_.log) services_.log->write(line);
}

work::ComponentRef::ComponentRef(Component& component)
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
    requestedBy_ = running_;
    return;
  }
  loadNow(it->second);
}

void Host::invoke(Component& component, std::string_view operation,
                  const std::function<void()>& fn) {
  // Calls nest (a named message inside a button's call): the innermost is the one running.
  std::string outer = std::move(running_);
  running_ = component.componentClass().name + "." + std::string(operation);
  try {
    fn();
  } catch (const std::exception& e) {
    logFailure(component, operation, e.what());
  } catch (...) {
    logFailure(component, operation, "unknown failure");
  }
  running_ = std::move(outer);
}

void Host::setWide(bool wide) {
  const bool was = this->wide();
  wide_ = wide;
  if (this->wide() == was) return;
  const bool now = this->wide();
  forEach([now](SceneObject& o) { o.arrange(now); });
}

Vec2 Host::canvas() const {
  if (!current_) return {540, 960};
  return wide() ? *current_->wideCanvas : current_->canvas;
}

void Host::setValue(std::string_view name, std::string text) {
  looks_->setValue(name, std::move(text));
}

const std::string& Host::value(std::string_view name) const {
  return looks_->value(name);
}

const std::map<std::string, std::string, std::less<>>& Host::values() const {
  return looks_->values();
}

// ---- The looks ----

Moment Host::moment() const {
  if (loading_) return Moment::Loading;
  return frame_ <= loadFrame_ + 1 ? Moment::Settling : Moment::Playing;
}

void Host::hiding(SceneObject& object) {
  looks_->hiding(object, moment());
}

void Host::buildDrawList(DrawList& out) const {
  looks::Server::Frame frame;
  frame.canvas = canvas();
  frame.focus = focused();
  if (pointer_) {
    const SceneObject* hovered = tapReceiver(*pointer_);
    if (hovered && hovered->button()) {
      frame.hovered = hovered;
      frame.pressed = pressed_.get() == hovered;
    }
  }
  if (current_) frame.scene = current_->name;
  looks_->buildDrawList(roots_, frame, out);
}

bool Host::animating() const {
  return looks_->animating(roots_);
}

void Host::logFailure(const Component& component, std::string_view operation,
                      std::string_view what) {
  log(component.object().name() + "/" + component.componentClass().name + "." +
      std::string(operation) + ": " + std::string(what));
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
  std::vector<work::Input> inputs;
  inputs.swap(inputs_);
  for (const work::Input& input : inputs) runInput(input);
  runRoutines();
  runRemovals();
  inFrame_ = false;
  if (requestedLoad_) {
    std::string name = std::move(*requestedLoad_);
    requestedLoad_.reset();
    auto it = scenes_.find(name);
    if (it != scenes_.end()) loadNow(it->second);
  }
  updateLoops();
}

// ---- Messages ----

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
