#include "host/SceneTree.h"

#include <algorithm>
#include <cmath>

#include "host/SceneLimits.h"
#include "host/SceneNames.h"

namespace host::scene {

namespace {

// `start` is the first entry of the cycle that runs through the rest of `path`. Reported at
// its lowest-listed member, so that the message does not depend on where the walk began.
// A long cycle is named by its first few objects: the message stays one short line.
[[noreturn]] void failCycle(const std::vector<Entry>& entries, const std::vector<std::size_t>& path,
                            std::size_t start, const Source& source) {
  std::vector<std::size_t> cycle(std::find(path.begin(), path.end(), start), path.end());
  std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
  std::string names;
  const std::size_t shown = std::min(cycle.size(), kCycleNamesShown);
  for (std::size_t k = 0; k < shown; ++k) names += echo(entries[cycle[k]].doc.name) + " -> ";
  if (shown < cycle.size())
    names += "... and " + std::to_string(cycle.size() - shown) + " more -> ";
  names += echo(entries[cycle.front()].doc.name);
  const Entry& first = entries[cycle.front()];
  first.reader(source).fail(*first.parentValue, "parent", "hierarchy cycle " + names);
}

void place(Entry& entry, const Rect& parent, const Source& source) {
  if (!entry.rect) {
    entry.doc.rect = parent;
    return;
  }
  const Rect& r = *entry.rect;
  entry.doc.rect = {parent.x + r.x, parent.y + r.y, r.w, r.h};
  if (std::fabs(entry.doc.rect.x) > kMaxPlaced || std::fabs(entry.doc.rect.y) > kMaxPlaced)
    entry.reader(source).fail(*entry.rectValue, "rect",
                              "placed at " + dumpNumber(entry.doc.rect.x) + ", " +
                                  dumpNumber(entry.doc.rect.y) +
                                  ", beyond the canvas coordinates a scene may use (" +
                                  dumpNumber(-kMaxPlaced) + " to " + dumpNumber(kMaxPlaced) + ")");
}

ObjectDoc take(std::vector<Entry>& entries, const std::vector<std::vector<std::size_t>>& children,
               std::size_t i) {
  ObjectDoc doc = std::move(entries[i].doc);
  doc.children.reserve(children[i].size());
  for (std::size_t child : children[i]) doc.children.push_back(take(entries, children, child));
  return doc;
}

}  // namespace

Hierarchy link(std::vector<Entry>& entries, const NameIndex& names, std::string_view list,
               Vec2 canvas, const Source& source) {
  const std::size_t n = entries.size();

  Hierarchy h{std::vector<std::optional<std::size_t>>(n), std::vector<std::size_t>(n)};
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries[i].parent) continue;
    const Reader at = entries[i].reader(source);
    const Json& written = *entries[i].parentValue;
    h.parent[i] = findUnique(names, *entries[i].parent, list, at, written, "parent");
    if (!h.parent[i])
      at.fail(written, "parent",
              "no object named " + echo(*entries[i].parent) + " in " + std::string(list));
  }

  // Parents may come after their children, so each entry walks up to the first ancestor
  // already placed (or to its root) and the path is then placed from the top down.
  const Rect canvasRect{0, 0, canvas.x, canvas.y};
  std::vector<std::size_t> depth(n, 0);  // 0: not placed yet
  std::vector<bool> onPath(n, false);
  std::vector<std::size_t> path;
  for (std::size_t i = 0; i < n; ++i) {
    path.clear();
    for (std::size_t j = i; depth[j] == 0;) {
      if (onPath[j]) failCycle(entries, path, j, source);
      onPath[j] = true;
      path.push_back(j);
      if (!h.parent[j]) break;
      j = *h.parent[j];
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      const std::size_t e = *it;
      onPath[e] = false;
      if (!h.parent[e]) {
        depth[e] = 1;
        h.root[e] = e;
        place(entries[e], canvasRect, source);
        continue;
      }
      const std::size_t p = *h.parent[e];
      depth[e] = depth[p] + 1;
      if (depth[e] > kMaxDepth)
        entries[e].reader(source).fail(
            *entries[e].parentValue, "parent",
            "nested deeper than " + std::to_string(kMaxDepth) + " levels");
      h.root[e] = h.root[p];
      place(entries[e], entries[p].doc.rect, source);
    }
  }
  return h;
}

std::vector<ObjectDoc> assemble(std::vector<Entry>& entries, const Hierarchy& hierarchy) {
  std::vector<std::vector<std::size_t>> children(entries.size());
  std::vector<std::size_t> roots;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (hierarchy.parent[i])
      children[*hierarchy.parent[i]].push_back(i);
    else
      roots.push_back(i);
  }
  std::vector<ObjectDoc> trees;
  trees.reserve(roots.size());
  for (std::size_t r : roots) trees.push_back(take(entries, children, r));
  return trees;
}

}  // namespace host::scene
