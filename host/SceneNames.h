// Names in a scene document: which entries carry a name, and the checks that every name an
// entry refers to (a parent, a field, a button's target) stands for exactly one entry of the
// right sort. Internal to the scene loader.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/SceneEntry.h"

namespace host::scene {

// The entries of one scope that carry each name, in list order. Holds views of the entries'
// names: the entries must stay where they are while it is used.
class NameIndex {
 public:
  struct Named {
    std::size_t hash;  // of the name: most comparisons then compare only numbers
    std::string_view name;
    std::size_t index;
  };

  NameIndex() = default;
  // Every entry of the list.
  explicit NameIndex(const std::vector<Entry>& entries);

  // Entries added after the last sort() are found only after the next.
  void add(std::string_view name, std::size_t index);
  void sort();
  // The entries named `name`, in list order; empty when none is.
  std::span<const Named> find(std::string_view name) const;

 private:
  std::vector<Named> names_;  // sorted by hash, name and index
};

// The entry of `index` named `name`, or nullopt when none is. Names may repeat until they are
// referred to: a name that several entries carry fails at `key`, naming them, since the
// reference would otherwise depend on list order.
std::optional<std::size_t> findUnique(const NameIndex& index, std::string_view name,
                                      std::string_view list, const Reader& at, const Json& value,
                                      const Key& key);

// Templates are spawned by name, so the names of their roots must be unique, referred to or
// not.
void checkTemplateNames(const std::vector<Entry>& templates, const Source& source);

// Checks the references of every entry. In "objects" names are looked up among "objects"; in
// a template, first among the parts of the same template, then among "objects", so that a
// copy's parts find each other whatever the scene calls its own objects. `objectNames` indexes
// `objects`; `templateRoot` is the root of each template entry.
void checkReferences(const std::vector<Entry>& objects, const NameIndex& objectNames,
                     const std::vector<Entry>& templates,
                     const std::vector<std::size_t>& templateRoot, const Source& source);

}  // namespace host::scene
