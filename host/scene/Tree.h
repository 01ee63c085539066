// The nested ObjectDoc trees of one list of entries, as SceneDoc holds them, and where each
// entry is read into.
//
// The shape of the trees is known before the entries are read when every entry is an object
// with a name, and every parent named stands for exactly one entry, with no cycle and no
// deeper nesting than kMaxDepth: as in every file that loads. The trees are then laid out
// first, and each entry is read into its own place, so nothing is moved afterwards. Otherwise
// the entries are read into a flat list; reading or linking them then fails with the fault
// in the order the file holds it, and should they not, the trees are assembled from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/SceneDoc.h"
#include "host/scene/JsonNames.h"
#include "host/scene/Limits.h"
#include "host/scene/Names.h"

namespace host::scene {

class Layout {
 public:
  // Looks at the names and parents of `list` (a JSON array of entries), whatever it holds.
  void lay(const Json& list, NameTable& names);

  // Where entry `i` is read into.
  ObjectDoc& place(std::size_t i) { return *slots_[i]; }
  // The name and the parent's name of entry `i` as interned while laying out, or kNoName.
  std::uint32_t name(std::size_t i) const { return names_[i]; }
  std::uint32_t parentName(std::size_t i) const { return parents_[i]; }

  // The trees, roots and children each in list order, once every entry is read and linked
  // (`parent` of each entry as host/scene/Hierarchy.h finds it).
  std::vector<ObjectDoc> trees(const std::vector<std::uint32_t>& parent);

 private:
  bool shapeOf(std::size_t n, const NameTable& names, std::vector<std::uint32_t>& parent) const;
  void build(const std::vector<std::uint32_t>& parent);

  std::vector<std::uint32_t> names_;
  std::vector<std::uint32_t> parents_;
  std::vector<ObjectDoc*> slots_;
  std::vector<ObjectDoc> trees_;  // laid out
  std::vector<ObjectDoc> flat_;   // not laid out
};

}  // namespace host::scene
