// Scene loads and spawned copies: what the host does around building objects
// (host/SceneBuilder.h), and the teardown of a scene.
#include "host/Host.h"
#include "host/SceneBuilder.h"
#include "host/looks/Server.h"

namespace host {

void Host::destroyAll() {
  routines_.clear();
  startQueue_.clear();
  removals_.clear();
  inputs_.clear();
  focus_ = {};
  pressed_ = {};
  builder_->forget();
  // Objects first mark themselves gone so nothing shown during teardown is created anew.
  for (const auto& root : roots_) markRemoving(*root);
  roots_.clear();
}

void Host::markRemoving(SceneObject& object) {
  object.removing_ = true;
  for (const auto& child : object.children_) markRemoving(*child);
}

void Host::loadNow(std::shared_ptr<const SceneDoc> scene) {
  loading_ = true;
  destroyAll();
  looks_->loading(loads_ > 0, requestedBy_);
  requestedBy_.clear();
  loadFrame_ = frame_;
  current_ = std::move(scene);
  roots_.reserve(current_->objects.size());
  builder_->buildScene(*current_, wide(), roots_);
  for (const auto& root : roots_) noteLoops(*root);
  ++loads_;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    std::shared_ptr<SceneObject> root = roots_[i];
    createShown(*root);
  }
  loading_ = false;
  updateLoops();
}

void Host::noteLoop(SceneObject& object) {
  if (const AudioSource* audio = object.audio(); audio && audio->loops)
    loops_.push_back({object.ref(), object.name(), audio->clip, std::nullopt});
}

void Host::noteLoops(SceneObject& object) {
  noteLoop(object);
  for (const auto& child : object.children_) noteLoops(*child);
}

ObjectRef Host::spawn(TemplateRef templ) {
  if (!templ) {
    log("spawn of a template that is not set");
    return {};
  }
  std::vector<SceneObject*> made;
  std::shared_ptr<SceneObject> copy = builder_->buildCopy(*templ, wide(), roots_, made);
  ++spawned_[templ->name];
  for (SceneObject* o : made) noteLoop(*o);
  createShown(*copy);
  // A loop sounds from the end of the frame on (updateLoops); any other source plays once.
  for (SceneObject* o : made)
    if (o->audio() && !o->audio()->loops && o->shownInHierarchy()) o->audio()->play();
  return ObjectRef(copy);
}

}  // namespace host
