// parseScene: the steps of loading a scene file, in the order their faults are reported.
#include "host/SceneLoader.h"

#include <algorithm>

#include "host/scene/Entry.h"
#include "host/scene/Hierarchy.h"
#include "host/scene/Limits.h"
#include "host/scene/Names.h"
#include "host/scene/Reader.h"
#include "host/scene/References.h"
#include "host/scene/StillFrame.h"

namespace host {

namespace {

using scene::EntryList;
using scene::Json;
using scene::Reader;
using scene::Source;

constexpr scene::KeySet kSceneKeys{
    {"scene", "canvas", "wideCanvas", "objects", "templates", "looks", "transitions"}};

// `canvas` or `wideCanvas`, as `key` names it.
Vec2 readCanvas(const Json& value, const char* key, const Reader& top) {
  if (!value.isArray())
    top.fail(value, key, "expected an array [width, height], got " + std::string(value.typeName()));
  if (value.size() != 2)
    top.fail(value, key, "expected 2 numbers [width, height], got " + std::to_string(value.size()));
  const Vec2 canvas{top.number(value[0], scene::Key(key, 0)),
                    top.number(value[1], scene::Key(key, 1))};
  if (canvas.x <= 0) top.fail(value[0], scene::Key(key, 0), "width must be greater than 0");
  if (canvas.y <= 0) top.fail(value[1], scene::Key(key, 1), "height must be greater than 0");
  const std::string most = "must be at most " + scene::dumpNumber(scene::kMaxCanvasSide);
  if (canvas.x > scene::kMaxCanvasSide) top.fail(value[0], scene::Key(key, 0), "width " + most);
  if (canvas.y > scene::kMaxCanvasSide) top.fail(value[1], scene::Key(key, 1), "height " + most);
  return canvas;
}

// The list `list.name` of the document, each entry read and checked on its own.
void readList(const Json& root, const Json* value, bool required, const Reader& top,
              const Registry& registry, scene::SharedLooks& shared, scene::NameTable& names,
              EntryList& list) {
  if (value == nullptr) {
    if (required) top.fail(root, list.name, "required key is missing");
    return;
  }
  top.array(*value, list.name);
  if (value->size() > scene::kMaxEntries)
    top.fail(*value, list.name,
             std::to_string(value->size()) + " entries, more than a scene may hold (" +
                 std::to_string(scene::kMaxEntries) + ")");
  list.layout.lay(*value, names);
  list.entries.reserve(value->size());
  for (const Json& entry : *value)
    scene::readEntry(entry, list, top.source(), registry, shared, names);
}

std::vector<std::uint32_t> namesOf(const EntryList& list) {
  std::vector<std::uint32_t> names;
  names.reserve(list.entries.size());
  for (const scene::Entry& e : list.entries) names.push_back(e.name);
  return names;
}

scene::NameScope scopeOf(const EntryList& list, std::size_t names) {
  scene::NameScope scope(names);
  for (std::uint32_t i = 0; i < list.entries.size(); ++i) scope.add(list.entries[i].name, i);
  return scope;
}

}  // namespace

SceneDoc parseScene(std::string_view json, const std::string& file, const Registry& registry) {
  const Source source{file, json};
  const scene::JsonDocument document = scene::readDocument(source);
  const Json& root = document.root();
  const Reader top(source);
  if (!root.isObject())
    top.fail(root, "",
             "expected a JSON object at the top level, got " + std::string(root.typeName()));
  const auto [name, canvas, wideCanvas, objectList, templateList, looks, transitions] =
      top.object(root, "", kSceneKeys);

  SceneDoc doc;
  doc.file = file;
  doc.name = top.name(top.require(root, name, "scene"), "scene");
  if (canvas) doc.canvas = readCanvas(*canvas, "canvas", top);
  if (wideCanvas) doc.wideCanvas = readCanvas(*wideCanvas, "wideCanvas", top);
  scene::SharedLooks shared;
  shared.read(looks, transitions, top);

  scene::NameTable names;
  // Before the lists are checked against kMaxEntries: a list larger is refused once read.
  const auto entries = [](const Json* list) {
    return list ? std::min(list->size(), scene::kMaxEntries) : 0;
  };
  names.reserve(2 * (entries(objectList) + entries(templateList)));
  EntryList objects{"objects", {}, {}, {}, {}};
  EntryList templates{"templates", {}, {}, {}, {}};
  readList(root, objectList, true, top, registry, shared, names, objects);
  readList(root, templateList, false, top, registry, shared, names, templates);
  const scene::NameScope roots = scene::templateRoots(templates, names.size(), source);

  // Templates are placed as if their roots were top-level, which is where copies appear.
  const scene::NameScope objectScope = scopeOf(objects, names.size());
  const scene::NameScope templateScope = scopeOf(templates, names.size());
  const scene::Hierarchy objectTree =
      scene::link(objects, objectScope, names, doc.canvas, doc.wideCanvas, source);
  const scene::Hierarchy templateTree =
      scene::link(templates, templateScope, names, doc.canvas, doc.wideCanvas, source);
  const scene::Scopes scopes(objectScope, roots, namesOf(templates), templateTree.root);
  scene::resolveReferences(objects, templates, templateTree.root, scopes, names, source);

  doc.objects = objects.layout.trees(objectTree.parent);
  doc.templates = templates.layout.trees(templateTree.parent);
  scene::checkStillFrame(doc, objects, source);
  return doc;
}

}  // namespace host
