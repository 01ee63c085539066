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
  ++loads_;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    std::shared_ptr<SceneObject> root = roots_[i];
    createShown(*root);
  }
  loading_ = false;
}

ObjectRef Host::spawn(TemplateRef templ) {
  if (!templ) {
    log("spawn of a template that is not set");
    return {};
  }
  std::vector<SceneObject*> made;
  std::shared_ptr<SceneObject> copy = builder_->buildCopy(*templ, wide(), roots_, made);
  ++spawned_[templ->name];
  createShown(*copy);
  for (SceneObject* o : made)
    if (o->audio() && o->shownInHierarchy()) o->audio()->play();
  return ObjectRef(copy);
}

}  // namespace host
