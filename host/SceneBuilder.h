// Objects built from scene data, at a scene load and when a copy of a template is spawned, and
// wired to what scene data's references stand for. The loader resolved every name to an entry
// (host/SceneLoader.h); here entries become objects, by index, never by name. The tree's
// listener (host/TreeListener.h) hears of each object built and wired.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "host/SceneDoc.h"
#include "host/SceneObject.h"
#include "host/TreeListener.h"

namespace host {

class AudioSink;

class SceneBuilder {
 public:
  using Roots = std::vector<std::shared_ptr<SceneObject>>;

  // Objects are made for `host`, tell `changes` when their shown flag changes and play through
  // `audio`; their animators read the game time from `clock`. All outlive the builder.
  SceneBuilder(Host& host, ShowChanges& changes, AudioSink& audio, TreeListener& listener,
               const double& clock);

  // Builds the objects of `scene`, appending its top-level ones to `roots` as it goes, and
  // wires them: from now on the scene's entries stand for these objects and its templates.
  void buildScene(const SceneDoc& scene, bool wide, Roots& roots);
  // A copy of `templ`, appended to `roots` and wired; `made` receives every object of it, in
  // the order they were built.
  std::shared_ptr<SceneObject> buildCopy(const ObjectDoc& templ, bool wide, Roots& roots,
                                         std::vector<SceneObject*>& made);
  // The scene is going: its entries stand for nothing any more.
  void forget();

 private:
  // An object built from its doc. Wiring then links it to what its doc's EntryRefs stand for.
  struct Built {
    SceneObject* object;
    const ObjectDoc* doc;
  };
  // The objects of one spawned copy by the template entries they were built from, sorted:
  // inside a copy, a part of its template stands for the copy's own object.
  using CopyParts = std::vector<std::pair<std::uint32_t, SceneObject*>>;

  std::shared_ptr<SceneObject> build(const ObjectDoc& doc, SceneObject* parent, bool wide,
                                     std::vector<Built>& built);
  void wire(const std::vector<Built>& built, const CopyParts* copy);
  void wireAnimator(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy);
  void wireButton(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy);
  void assignFields(SceneObject& object, const ObjectDoc& doc, const CopyParts* copy);
  ObjectRef resolve(const EntryRef& ref, const CopyParts* copy) const;
  TemplateRef templateAt(const EntryRef& ref) const;

  Host* host_;
  ShowChanges* changes_;
  AudioSink* audio_;
  TreeListener* listener_;
  const double* clock_;
  // The loaded scene's objects by their entry in "objects", and its templates by their entry
  // in "templates": what scene data's references stand for, in copies spawned later too. A
  // removed object's handle is empty, so references to it reach nothing from then on.
  std::vector<ObjectRef> sceneObjects_;
  std::vector<TemplateRef> sceneTemplates_;
};

}  // namespace host
