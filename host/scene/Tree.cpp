#include "host/scene/Tree.h"

#include "host/scene/JsonNames.h"

namespace host::scene {

namespace {

// Children of entry i are list[first[i]] up to list[first[i + 1]], in list order.
struct Children {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> list;
};

Children childrenOf(const std::vector<std::uint32_t>& parent) {
  const std::size_t n = parent.size();
  Children c{std::vector<std::uint32_t>(n + 1, 0), std::vector<std::uint32_t>(n)};
  for (const std::uint32_t p : parent)
    if (p != kNoEntry) ++c.first[p + 1];
  for (std::size_t i = 0; i < n; ++i) c.first[i + 1] += c.first[i];
  std::vector<std::uint32_t> next(c.first.begin(), c.first.end() - 1);
  for (std::uint32_t i = 0; i < n; ++i)
    if (const std::uint32_t p = parent[i]; p != kNoEntry) c.list[next[p]++] = i;
  return c;
}

// Places `doc` and its descendants: each child's own place within its parent's children.
void layOut(ObjectDoc& doc, std::uint32_t i, const Children& children,
            std::vector<ObjectDoc*>& slots) {
  slots[i] = &doc;
  const std::uint32_t first = children.first[i];
  doc.children.resize(children.first[i + 1] - first);
  for (std::size_t k = 0; k < doc.children.size(); ++k)
    layOut(doc.children[k], children.list[first + k], children, slots);
}

ObjectDoc take(std::vector<ObjectDoc>& flat, const Children& children, std::uint32_t i) {
  ObjectDoc doc = std::move(flat[i]);
  doc.children.reserve(children.first[i + 1] - children.first[i]);
  for (std::uint32_t k = children.first[i]; k < children.first[i + 1]; ++k)
    doc.children.push_back(take(flat, children, children.list[k]));
  return doc;
}

// The name and the parent of an entry as written, if they are strings; false if the entry is
// not an object with a name. Nothing is refused here: reading the entry does that.
bool nameAndParent(const Json& entry, NameTable& names, std::uint32_t& name,
                   std::uint32_t& parent) {
  if (!entry.isObject()) return false;
  for (const Json& m : entry) {
    if (sameText(m.key(), "name")) {
      if (!m.isString()) return false;
      name = names.intern(m.text());
    } else if (sameText(m.key(), "parent")) {
      if (!m.isString()) return false;
      parent = names.intern(m.text());
    }
  }
  return name != kNoName;
}

}  // namespace

void Layout::lay(const Json& list, NameTable& names) {
  const std::size_t n = list.size();
  names_.assign(n, kNoName);
  parents_.assign(n, kNoName);
  slots_.assign(n, nullptr);
  bool regular = true;
  std::size_t i = 0;
  for (const Json& entry : list) {
    regular = nameAndParent(entry, names, names_[i], parents_[i]);
    if (!regular) break;
    ++i;
  }
  std::vector<std::uint32_t> parent;
  if (regular && shapeOf(n, names, parent)) return build(parent);
  flat_.resize(n);
  for (std::size_t e = 0; e < n; ++e) slots_[e] = &flat_[e];
}

// Each entry's parent, when every parent named is one entry and the hierarchy has no cycle
// and is no deeper than kMaxDepth.
bool Layout::shapeOf(std::size_t n, const NameTable& names,
                     std::vector<std::uint32_t>& parent) const {
  NameScope scope(names.size());
  for (std::uint32_t e = 0; e < n; ++e) scope.add(names_[e], e);
  parent.assign(n, kNoEntry);
  for (std::size_t e = 0; e < n; ++e) {
    if (parents_[e] == kNoName) continue;
    const Carriers& c = scope[parents_[e]];
    if (c.count != 1) return false;
    parent[e] = c.first;
  }
  // Depths from the top down; a walk up that meets itself is a cycle.
  std::vector<std::uint32_t> depth(n, 0);  // 0: not known yet
  std::vector<std::uint32_t> path;
  for (std::uint32_t e = 0; e < n; ++e) {
    path.clear();
    for (std::uint32_t j = e; depth[j] == 0; j = parent[j]) {
      if (path.size() > kMaxDepth) return false;  // deeper than allowed, or a cycle
      path.push_back(j);
      if (parent[j] == kNoEntry) break;
    }
    if (path.empty()) continue;
    const std::uint32_t above = parent[path.back()];
    std::uint32_t d = above == kNoEntry ? 0 : depth[above];
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      depth[*it] = ++d;
      if (d > kMaxDepth) return false;
    }
  }
  return true;
}

void Layout::build(const std::vector<std::uint32_t>& parent) {
  const Children children = childrenOf(parent);
  std::size_t roots = 0;
  for (const std::uint32_t p : parent) roots += p == kNoEntry;
  trees_.resize(roots);
  std::size_t r = 0;
  for (std::uint32_t e = 0; e < parent.size(); ++e)
    if (parent[e] == kNoEntry) layOut(trees_[r++], e, children, slots_);
}

std::vector<ObjectDoc> Layout::trees(const std::vector<std::uint32_t>& parent) {
  if (flat_.empty()) return std::move(trees_);
  const Children children = childrenOf(parent);
  std::vector<ObjectDoc> trees;
  for (std::uint32_t e = 0; e < flat_.size(); ++e)
    if (parent[e] == kNoEntry) trees.push_back(take(flat_, children, e));
  return trees;
}

}  // namespace host::scene
