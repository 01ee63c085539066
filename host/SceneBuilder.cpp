// Objects built from scene data and wired to what its references stand for (host/SceneBuilder.h).
#include "host/SceneBuilder.h"

#include <algorithm>
#include <exception>

#include "host/Component.h"
#include "host/Echo.h"
#include "host/Host.h"

namespace host {

SceneBuilder::SceneBuilder(Host& host, ShowChanges& changes, AudioSink& audio,
                           TreeListener& listener, const double& clock)
    : host_(&host), changes_(&changes), audio_(&audio), listener_(&listener), clock_(&clock) {}

void SceneBuilder::forget() {
  sceneObjects_.clear();
  sceneTemplates_.clear();
}

void SceneBuilder::buildScene(const SceneDoc& scene, bool wide, Roots& roots) {
  for (const ObjectDoc& t : scene.templates) {
    if (t.entry >= sceneTemplates_.size()) sceneTemplates_.resize(t.entry + 1, nullptr);
    sceneTemplates_[t.entry] = &t;
  }
  std::vector<Built> built;
  for (const ObjectDoc& doc : scene.objects) roots.push_back(build(doc, nullptr, wide, built));
  for (const Built& b : built) {
    if (b.doc->entry == kNoEntry) continue;
    if (b.doc->entry >= sceneObjects_.size()) sceneObjects_.resize(b.doc->entry + 1);
    sceneObjects_[b.doc->entry] = b.object->ref();
  }
  wire(built, nullptr);
}

std::shared_ptr<SceneObject> SceneBuilder::buildCopy(const ObjectDoc& templ, bool wide,
                                                     Roots& roots,
                                                     std::vector<SceneObject*>& made) {
  std::vector<Built> built;
  std::shared_ptr<SceneObject> copy = build(templ, nullptr, wide, built);
  roots.push_back(copy);
  CopyParts parts;
  parts.reserve(built.size());
  for (const Built& b : built) parts.emplace_back(b.doc->entry, b.object);
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  wire(built, &parts);
  made.reserve(built.size());
  for (const Built& b : built) made.push_back(b.object);
  return copy;
}

std::shared_ptr<SceneObject> SceneBuilder::build(const ObjectDoc& doc, SceneObject* parent,
                                                 bool wide, std::vector<Built>& built) {
  auto object = std::make_shared<SceneObject>(*host_, *changes_, doc);
  object->parent_ = parent;
  if (wide) object->arrange(true);
  if (doc.label) object->label_ = *doc.label;
  if (doc.image) object->image_ = *doc.image;
  if (doc.animator) {
    object->animator_.emplace();
    for (const ParameterDoc& p : *doc.animator) {
      object->animator_->declare(p.name, p.isTrigger, p.effect);
      if (p.tween) object->animator_->parameter(p.name)->tween = &*p.tween;
    }
    object->animator_->attach(host_->services().log, clock_, doc.name);
  }
  if (doc.audioClip) {
    object->audio_.emplace();
    object->audio_->clip = *doc.audioClip;
    object->audio_->loops = doc.audioLoops;
    object->audio_->attach(audio_, doc.name);
  }
  listener_->built(*object, doc);
  object->components_.reserve(doc.components.size());
  for (const ComponentDoc& cd : doc.components) {
    std::unique_ptr<Component> c = cd.cls->make();
    c->object_ = object.get();
    c->host_ = host_;
    c->class_ = cd.cls;
    object->components_.push_back(std::move(c));
  }
  built.push_back({object.get(), &doc});
  object->children_.reserve(doc.children.size());
  for (const ObjectDoc& child : doc.children)
    object->children_.push_back(build(child, object.get(), wide, built));
  return object;
}

ObjectRef SceneBuilder::resolve(const EntryRef& ref, const CopyParts* copy) const {
  if (ref.list == EntryRef::List::Objects)
    return ref.index < sceneObjects_.size() ? sceneObjects_[ref.index] : ObjectRef();
  if (ref.list != EntryRef::List::Templates || copy == nullptr) return {};
  const auto it =
      std::lower_bound(copy->begin(), copy->end(), ref.index,
                       [](const auto& part, std::uint32_t e) { return part.first < e; });
  return it != copy->end() && it->first == ref.index ? it->second->ref() : ObjectRef();
}

TemplateRef SceneBuilder::templateAt(const EntryRef& ref) const {
  if (ref.list != EntryRef::List::Templates || ref.index >= sceneTemplates_.size()) return nullptr;
  return sceneTemplates_[ref.index];
}

void SceneBuilder::wire(const std::vector<Built>& built, const CopyParts* copy) {
  // What the looks link to: the same objects the rest of the wiring reaches.
  struct CopyEntries final : Entries {
    CopyEntries(const SceneBuilder& b, const CopyParts* c) : builder(b), copy(c) {}
    ObjectRef object(const EntryRef& ref) const override { return builder.resolve(ref, copy); }
    const SceneBuilder& builder;
    const CopyParts* copy;
  };
  const CopyEntries entries(*this, copy);
  for (const Built& b : built) {
    if (b.doc->animator) wireAnimator(*b.object, *b.doc, copy);
    if (b.doc->button) wireButton(*b.object, *b.doc, copy);
    listener_->wired(*b.object, *b.doc, entries);
    assignFields(*b.object, *b.doc, copy);
  }
}

void SceneBuilder::wireAnimator(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy) {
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

void SceneBuilder::wireButton(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy) {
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
    if (!binding.target)
      host_->log(object.name() + ": button target " + echo(b.object) + " not found");
    object.button_->bindings.push_back(std::move(binding));
  }
}

void SceneBuilder::assignFields(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy) {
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
            host_->log(object.name() + ": field " + field.def->name + " names " +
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
        host_->logFailure(component, "field " + field.def->name, e.what());
      } catch (...) {
        host_->logFailure(component, "field " + field.def->name, "unknown failure");
      }
    }
  }
}

}  // namespace host
