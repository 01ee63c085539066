/*
 * Resolves weak handles to scene objects and keeps each object's own shown flag, reporting changes
 * through ShowChanges. Handle calls go through ObjectRef::get() first, so an empty handle does
 * nothing or yields false or null. An object points into its ObjectDoc for its name and both
 * rectangles, so the doc must stay in place while the object lives.
 */
#include "host/SceneObject.h"

#include "host/Component.h"
#include "host/SceneDoc.h"

namespace host {

SceneObject* ObjectRef::get() const {
  // Expiry is tested first, since raw_ dangles once the object is freed.
  return !object_.expired() && !raw_->removing_ ? raw_ : nullptr;
}

void ObjectRef::setShown(bool shown) const {
  if (SceneObject* o = get()) o->setShown(shown);
}

bool ObjectRef::shownInHierarchy() const {
  SceneObject* o = get();
  return o && o->shownInHierarchy();
}

void LabelRef::setText(std::string_view text) const {
  SceneObject* o = object_.get();
  if (o && o->label()) o->label()->text.assign(text);
}

const std::string* LabelRef::text() const {
  SceneObject* o = object_.get();
  return o && o->label() ? &o->label()->text : nullptr;
}

void SceneObject::arrange(bool wide) {
  rect_ = wide ? doc_->wideRect : doc_->rect;
}

std::string Binding::describe() const {
  if (!request.empty()) return "request(" + std::string(request) + ")";
  // A missing argument and an empty one both print as "()".
  const std::string arg(argument.value_or(""));
  if (componentClass.empty()) return std::string(objectName) + "/SetActive(" + arg + ")";
  return std::string(objectName) + "/" + std::string(componentClass) + "." +
         std::string(operation) + "(" + arg + ")";
}

SceneObject::SceneObject(Host& host, ShowChanges& changes, const ObjectDoc& doc)
    : host_(&host),
      changes_(&changes),
      doc_(&doc),
      name_(&doc.name),
      rect_(doc.rect),
      shown_(doc.shown) {}

SceneObject::~SceneObject() {
  // A child that a running call still holds outlives its parent: it must not walk up into
  // freed memory when asked whether it is shown.
  for (const auto& child : children_) child->parent_ = nullptr;
}

bool SceneObject::shownInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->shown_) return false;
  return true;
}

void SceneObject::setShown(bool shown) {
  if (shown_ == shown) return;
  // Reported before the flag changes, so shownInHierarchy() still gives the old answer during the
  // call.
  if (!shown && listenerState_ && !removing_) changes_->hiding(*this);
  shown_ = shown;
  // Runs after the flag is set, because shownInHierarchy() reads it; under a hidden ancestor
  // nothing is reported.
  if (shown && !removing_ && shownInHierarchy()) changes_->becameShown(*this);
}

Component* SceneObject::component(std::string_view className) const {
  for (const auto& c : components_)
    if (c->componentClass().name == className) return c.get();
  return nullptr;
}

}  // namespace host
