// Building objects from scene data, at a scene load and when a copy of a template is spawned,
// and wiring them to what scene data's references stand for. The loader resolved every name
// to an entry (host/SceneLoader.h); here entries become objects, by index, never by name.
#include <algorithm>
#include <exception>

#include "host/Component.h"
#include "host/Echo.h"
#include "host/Host.h"
#include "host/Visuals.h"

namespace host {

void Host::destroyAll() {
  routines_.clear();
  startQueue_.clear();
  removals_.clear();
  inputs_.clear();
  focus_ = {};
  pressed_ = {};
  sceneObjects_.clear();
  sceneTemplates_.clear();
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
  if (loads_ > 0) reloadedAt_ = time_;
  reloadedBy_ = std::move(requestedBy_);
  requestedBy_.clear();
  loadFrame_ = frame_;
  current_ = std::move(scene);
  for (const ObjectDoc& t : current_->templates) {
    if (t.entry >= sceneTemplates_.size()) sceneTemplates_.resize(t.entry + 1, nullptr);
    sceneTemplates_[t.entry] = &t;
  }
  std::vector<Built> built;
  roots_.reserve(current_->objects.size());
  for (const ObjectDoc& doc : current_->objects) roots_.push_back(build(doc, nullptr, built));
  for (const Built& b : built) {
    if (b.doc->entry == kNoEntry) continue;
    if (b.doc->entry >= sceneObjects_.size()) sceneObjects_.resize(b.doc->entry + 1);
    sceneObjects_[b.doc->entry] = b.object->ref();
  }
  wire(built, nullptr);
  ++loads_;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    std::shared_ptr<SceneObject> root = roots_[i];
    createShown(*root);
  }
  loading_ = false;
  updateLoops();
}

std::shared_ptr<SceneObject> Host::build(const ObjectDoc& doc, SceneObject* parent,
                                         std::vector<Built>& built) {
  auto object = std::make_shared<SceneObject>(*this, doc);
  object->parent_ = parent;
  if (wide()) object->arrange(true);
  if (doc.label) object->label_ = *doc.label;
  if (doc.image) object->image_ = *doc.image;
  if (doc.animator) {
    object->animator_.emplace();
    for (const ParameterDoc& p : *doc.animator) {
      object->animator_->declare(p.name, p.isTrigger, p.effect);
      if (p.tween) object->animator_->parameter(p.name)->tween = &*p.tween;
    }
    object->animator_->attach(services_.log, &time_, doc.name);
  }
  if (doc.audioClip) {
    object->audio_.emplace();
    object->audio_->clip = *doc.audioClip;
    object->audio_->loops = doc.audioLoops;
    object->audio_->attach(this, doc.name);
    if (doc.audioLoops) loops_.push_back({object->ref(), doc.name, *doc.audioClip, std::nullopt});
  }
  if (doc.visual) object->visuals_ = std::make_unique<Visuals>(*doc.visual);
  object->components_.reserve(doc.components.size());
  for (const ComponentDoc& cd : doc.components) {
    std::unique_ptr<Component> c = cd.cls->make();
    c->object_ = object.get();
    c->host_ = this;
    c->class_ = cd.cls;
    object->components_.push_back(std::move(c));
  }
  built.push_back({object.get(), &doc});
  object->children_.reserve(doc.children.size());
  for (const ObjectDoc& child : doc.children)
    object->children_.push_back(build(child, object.get(), built));
  return object;
}

ObjectRef Host::resolve(const EntryRef& ref, const CopyParts* copy) const {
  if (ref.list == EntryRef::List::Objects)
    return ref.index < sceneObjects_.size() ? sceneObjects_[ref.index] : ObjectRef();
  if (ref.list != EntryRef::List::Templates || copy == nullptr) return {};
  const auto it =
      std::lower_bound(copy->begin(), copy->end(), ref.index,
                       [](const auto& part, std::uint32_t e) { return part.first < e; });
  return it != copy->end() && it->first == ref.index ? it->second->ref() : ObjectRef();
}

TemplateRef Host::templateAt(const EntryRef& ref) const {
  if (ref.list != EntryRef::List::Templates || ref.index >= sceneTemplates_.size()) return nullptr;
  return sceneTemplates_[ref.index];
}

void Host::wire(const std::vector<Built>& built, const CopyParts* copy) {
  for (const Built& b : built) {
    if (b.doc->animator) wireAnimator(*b.object, *b.doc, copy);
    if (b.doc->button) wireButton(*b.object, *b.doc, copy);
    if (b.doc->visual) wireVisuals(*b.object, *b.doc, copy);
    assignFields(*b.object, *b.doc, copy);
  }
}

void Host::wireAnimator(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy) {
  for (const ParameterDoc& p : *doc.animator) {
    if (!p.target.empty()) {
      object.animator_->parameter(p.name)->movesAnother = true;
      if (SceneObject* t = resolve(p.resolvedTarget, copy).get())
        t->animatedBy_.push_back({object.ref(), p.name});
    }
    if (!p.shows.empty()) {
      ObjectRef shown = resolve(p.resolvedShows, copy);
      object.animator_->parameter(p.name)->onSet = [shown](bool v) { shown.setShown(v); };
    }
  }
}

void Host::wireVisuals(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy) {
  Visuals& v = *object.visuals_;
  const auto all = [&](const std::vector<EntryRef>& refs, std::vector<ObjectRef>& out) {
    out.reserve(refs.size());
    for (const EntryRef& r : refs) out.push_back(resolve(r, copy));
  };
  if (const auto& d = doc.visual->drawIf) {
    all(d->resolvedAll, v.allShown);
    all(d->resolvedNone, v.noneShown);
    v.numberLabel = resolve(d->resolvedLabel, copy);
  }
  if (const auto& t = doc.visual->drawText) {
    all(t->resolvedCount, v.countShown);
    v.textOf = resolve(t->resolvedTextOf, copy);
  }
}

void Host::wireButton(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy) {
  object.button_.emplace();
  object.button_->back = doc.back;
  object.button_->bindings.reserve(doc.button->size());
  for (const BindingDoc& b : *doc.button) {
    if (!b.request.empty()) {
      Binding request;
      request.request = b.request;
      object.button_->bindings.push_back(request);
      continue;
    }
    Binding binding{b.object, resolve(b.resolved, copy), b.component, b.operation, b.argument};
    if (!binding.target) log(object.name() + ": button target " + echo(b.object) + " not found");
    object.button_->bindings.push_back(std::move(binding));
  }
}

void Host::assignFields(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy) {
  for (std::size_t i = 0; i < doc.components.size(); ++i) {
    Component& component = *object.components_[i];
    for (const FieldDoc& field : doc.components[i].fields) {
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
        case FieldKind::Label:
          value = resolve(field.resolved, copy);
          if (!std::get<ObjectRef>(value))
            log(object.name() + ": field " + field.def->name + " names " +
                echo(std::get<std::string>(field.value)) + ", which is not there");
          break;
        case FieldKind::Template:
          value = templateAt(field.resolved);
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

ObjectRef Host::spawn(TemplateRef templ) {
  if (!templ) {
    log("spawn of a template that is not set");
    return {};
  }
  std::vector<Built> built;
  std::shared_ptr<SceneObject> copy = build(*templ, nullptr, built);
  roots_.push_back(copy);
  CopyParts parts;
  parts.reserve(built.size());
  for (const Built& b : built) parts.emplace_back(b.doc->entry, b.object);
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  wire(built, &parts);
  ++spawned_[templ->name];
  createShown(*copy);
  for (const Built& b : built)
    if (b.object->audio_ && !b.object->audio_->loops && b.object->shownInHierarchy())
      b.object->audio_->play();
  return ObjectRef(copy);
}

}  // namespace host
