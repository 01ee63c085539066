/*
 * Runs a scene load from JSON text to finished `SceneDoc`. Both lists are first read into flat
 * entries, then indexed by name, linked into hierarchies, checked for references and at last
 * assembled into trees. Each stage relies on the ones before it, and a fault in one ends the load,
 * so no partly checked scene is returned.
 */
#include "host/SceneLoader.h"

#include "host/SceneEntry.h"
#include "host/SceneLimits.h"
#include "host/SceneNames.h"
#include "host/SceneReader.h"
#include "host/SceneTree.h"

namespace host {

namespace {

using scene::Entry;
using scene::Json;
using scene::Reader;
using scene::Source;

// Both numbers are read before a range is tested. Each side must be above 0 and may equal
// `kMaxCanvasSide`.
Vec2 readCanvas(const Json& value, const Reader& top) {
  if (!value.isArray())
    top.fail(value, "canvas",
             "expected an array [width, height], got " + std::string(value.typeName()));
  if (value.size() != 2)
    top.fail(value, "canvas",
             "expected 2 numbers [width, height], got " + std::to_string(value.size()));
  const Vec2 canvas{top.number(value[0], "canvas[0]"), top.number(value[1], "canvas[1]")};
  if (canvas.x <= 0) top.fail(value[0], "canvas[0]", "width must be greater than 0");
  if (canvas.y <= 0) top.fail(value[1], "canvas[1]", "height must be greater than 0");
  const std::string most = "must be at most " + scene::dumpNumber(scene::kMaxCanvasSide);
  if (canvas.x > scene::kMaxCanvasSide) top.fail(value[0], "canvas[0]", "width " + most);
  if (canvas.y > scene::kMaxCanvasSide) top.fail(value[1], "canvas[1]", "height " + most);
  return canvas;
}

// Reads one list into entries whose positions match the JSON array; name lookups and messages use
// those positions. An absent list fails only if it is required, and an empty array passes either
// way.
std::vector<Entry> readList(const Json& root, const Json* value, const char* list, bool required,
                            const Reader& top, const Registry& registry) {
  if (value == nullptr) {
    if (required) top.fail(root, list, "required key is missing");
    return {};
  }
  top.array(*value, list);
  // Tested before the reserve and the loop, so an oversized list costs neither memory for entries
  // nor time to read them.
  if (value->size() > scene::kMaxEntries)
    top.fail(*value, list,
             std::to_string(value->size()) + " entries, more than a scene may hold (" +
                 std::to_string(scene::kMaxEntries) + ")");
  std::vector<Entry> entries;
  entries.reserve(value->size());
  for (std::size_t i = 0; i < value->size(); ++i)
    entries.push_back(scene::readEntry((*value)[i], top.source(), list, i, registry));
  return entries;
}

}  // namespace

// The returned document copies the names it needs but points into `registry` for classes and
// fields, so the registry must outlive it.
SceneDoc parseScene(std::string_view json, const std::string& file, const Registry& registry) {
  const Source source{file, json};
  // Has to stay alive until the end of the function, because the entries hold pointers and views
  // into it.
  const json::Document document = scene::parseJson(source);
  const Json& root = document.root();
  const Reader top(source);
  if (!root.isObject())
    top.fail(root, "",
             "expected a JSON object at the top level, got " + std::string(root.typeName()));
  const auto [name, canvas, objectList, templateList] =
      top.object(root, "", {"scene", "canvas", "objects", "templates"});

  SceneDoc doc;
  doc.file = file;
  doc.name = top.name(top.require(root, name, "scene"), "scene");
  // Must be settled before `link`, which takes the canvas; without the key the default of 540 by
  // 960 stands.
  if (canvas) doc.canvas = readCanvas(*canvas, top);

  std::vector<Entry> objects = readList(root, objectList, "objects", true, top, registry);
  std::vector<Entry> templates = readList(root, templateList, "templates", false, top, registry);
  // Done before references are checked: that check asks only whether a template name exists, and
  // relies on it standing for a single root.
  scene::checkTemplateNames(templates, source);

  // Templates are placed as if their roots were top-level, which is where copies appear.
  const scene::NameIndex objectNames(objects);
  const scene::NameIndex templateNames(templates);
  const scene::Hierarchy objectTree =
      scene::link(objects, objectNames, "objects", doc.canvas, source);
  const scene::Hierarchy templateTree =
      scene::link(templates, templateNames, "templates", doc.canvas, source);
  // Needs the roots that linking the templates produced, to know which parts belong to the same
  // template.
  scene::checkReferences(objects, objectNames, templates, templateTree.root, source);

  // Comes last because the checks above address entries by their place in the flat lists.
  doc.objects = scene::assemble(objects, objectTree);
  doc.templates = scene::assemble(templates, templateTree);
  return doc;
}

}  // namespace host
