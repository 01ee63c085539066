#include "host/scene/Tree.h"

namespace host::scene {

namespace {

// Children of entry i are children[first[i]] up to children[first[i + 1]], in list order.
struct Children {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> list;
};

Children childrenOf(const Hierarchy& hierarchy) {
  const std::size_t n = hierarchy.parent.size();
  Children c{std::vector<std::uint32_t>(n + 1, 0), std::vector<std::uint32_t>(n)};
  for (const std::uint32_t p : hierarchy.parent)
    if (p != kNoEntry) ++c.first[p + 1];
  for (std::size_t i = 0; i < n; ++i) c.first[i + 1] += c.first[i];
  std::vector<std::uint32_t> next(c.first.begin(), c.first.end() - 1);
  for (std::uint32_t i = 0; i < n; ++i)
    if (const std::uint32_t p = hierarchy.parent[i]; p != kNoEntry) c.list[next[p]++] = i;
  return c;
}

ObjectDoc take(std::vector<Entry>& entries, const Children& children, std::uint32_t i) {
  ObjectDoc doc = std::move(entries[i].doc);
  doc.children.reserve(children.first[i + 1] - children.first[i]);
  for (std::uint32_t k = children.first[i]; k < children.first[i + 1]; ++k)
    doc.children.push_back(take(entries, children, children.list[k]));
  return doc;
}

}  // namespace

std::vector<ObjectDoc> assemble(std::vector<Entry>& entries, const Hierarchy& hierarchy) {
  const Children children = childrenOf(hierarchy);
  std::size_t roots = 0;
  for (const std::uint32_t p : hierarchy.parent) roots += p == kNoEntry;
  std::vector<ObjectDoc> trees;
  trees.reserve(roots);
  for (std::uint32_t i = 0; i < entries.size(); ++i)
    if (hierarchy.parent[i] == kNoEntry) trees.push_back(take(entries, children, i));
  return trees;
}

}  // namespace host::scene
