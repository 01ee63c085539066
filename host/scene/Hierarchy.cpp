#include "host/scene/Hierarchy.h"

#include <algorithm>
#include <cmath>

#include "host/scene/Limits.h"

namespace host::scene {

namespace {

// `start` is the first entry of the cycle that runs through the rest of `path`. Reported at
// its lowest-listed member, so that the message does not depend on where the walk began.
// A long cycle is named by its first few objects: the message stays one short line.
[[noreturn]] void failCycle(const EntryList& list, const std::vector<std::uint32_t>& path,
                            std::uint32_t start, const Source& source) {
  std::vector<std::uint32_t> cycle(std::find(path.begin(), path.end(), start), path.end());
  std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
  std::string names;
  const std::size_t shown = std::min(cycle.size(), kCycleNamesShown);
  for (std::size_t k = 0; k < shown; ++k) names += echo(list.entries[cycle[k]].doc->name) + " -> ";
  if (shown < cycle.size())
    names += "... and " + std::to_string(cycle.size() - shown) + " more -> ";
  names += echo(list.entries[cycle.front()].doc->name);
  list.reader(source, cycle.front())
      .fail(*list.entries[cycle.front()].parentValue, "parent", "hierarchy cycle " + names);
}

// `own` relative to `parent`, or filling it when absent; `key` names it in a fault.
Rect placed(const EntryList& list, std::size_t i, const std::optional<Rect>& own, const Json* value,
            const char* key, const Rect& parent, const Source& source) {
  if (!own) return parent;
  const Rect r{parent.x + own->x, parent.y + own->y, own->w, own->h};
  if (std::fabs(r.x) > kMaxPlaced || std::fabs(r.y) > kMaxPlaced)
    list.reader(source, i).fail(*value, key,
                                "placed at " + dumpNumber(r.x) + ", " + dumpNumber(r.y) +
                                    ", beyond the canvas coordinates a scene may use (" +
                                    dumpNumber(-kMaxPlaced) + " to " + dumpNumber(kMaxPlaced) +
                                    ")");
  return r;
}

// Both arrangements: in the wide one an entry without a wideRect is where its rect says, in
// its parent's wide rectangle.
void place(const EntryList& list, std::size_t i, Entry& entry, const Rect& parent,
           const Rect& wideParent, const Source& source) {
  entry.doc->rect = placed(list, i, entry.rect, entry.rectValue, "rect", parent, source);
  entry.doc->wideRect =
      entry.wideRect
          ? placed(list, i, entry.wideRect, entry.wideRectValue, "wideRect", wideParent, source)
          : placed(list, i, entry.rect, entry.rectValue, "rect", wideParent, source);
}

std::vector<std::uint32_t> parents(const EntryList& list, const NameScope& scope,
                                   const NameTable& names, const Source& source) {
  std::vector<std::uint32_t> parent(list.entries.size(), kNoEntry);
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    const Entry& entry = list.entries[i];
    if (entry.parent == kNoName) continue;
    const Carriers& carriers = scope[entry.parent];
    if (carriers.count == 1) {
      parent[i] = carriers.first;
      continue;
    }
    const Reader at = list.reader(source, i);
    const std::string_view name = names[entry.parent];
    if (carriers.count > 1)
      failAmbiguous(carriers, name, list.name, at, *entry.parentValue, "parent");
    at.fail(*entry.parentValue, "parent",
            "no object named " + echo(name) + " in " + std::string(list.name));
  }
  return parent;
}

}  // namespace

Hierarchy link(EntryList& list, const NameScope& scope, const NameTable& names, Vec2 canvas,
               std::optional<Vec2> wideCanvas, const Source& source) {
  std::vector<Entry>& entries = list.entries;
  const std::size_t n = entries.size();
  Hierarchy h{parents(list, scope, names, source), std::vector<std::uint32_t>(n)};

  // Parents may come after their children, so each entry walks up to the first ancestor
  // already placed (or to its root) and the path is then placed from the top down.
  const Rect canvasRect{0, 0, canvas.x, canvas.y};
  const Vec2 wide = wideCanvas.value_or(canvas);
  const Rect wideRect{0, 0, wide.x, wide.y};
  std::vector<std::uint32_t> depth(n, 0);  // 0: not placed yet
  std::vector<bool> onPath(n, false);
  std::vector<std::uint32_t> path;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (!wideCanvas && entries[i].wideRectValue)
      list.reader(source, i).fail(*entries[i].wideRectValue, "wideRect",
                                  "the scene has no wide arrangement (wideCanvas is missing)");
    path.clear();
    for (std::uint32_t j = i; depth[j] == 0;) {
      if (onPath[j]) failCycle(list, path, j, source);
      onPath[j] = true;
      path.push_back(j);
      if (h.parent[j] == kNoEntry) break;
      j = h.parent[j];
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      const std::uint32_t e = *it;
      onPath[e] = false;
      const std::uint32_t p = h.parent[e];
      if (p == kNoEntry) {
        depth[e] = 1;
        h.root[e] = e;
        place(list, e, entries[e], canvasRect, wideRect, source);
        continue;
      }
      depth[e] = depth[p] + 1;
      if (depth[e] > kMaxDepth)
        list.reader(source, e).fail(*entries[e].parentValue, "parent",
                                    "nested deeper than " + std::to_string(kMaxDepth) + " levels");
      h.root[e] = h.root[p];
      place(list, e, entries[e], entries[p].doc->rect, entries[p].doc->wideRect, source);
    }
  }
  return h;
}

}  // namespace host::scene
