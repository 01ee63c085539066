// Names in a scene document: which entries carry a name, and the checks that every name an
// entry refers to (a parent, a field, a button's target) stands for exactly one entry of the
// right sort. Internal to the scene loader.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/SceneEntry.h"

namespace host::scene {

// The entries of one scope that carry each name, in list order.
class NameIndex {
 public:
  void add(const std::string& name, std::size_t index) { names_[name].push_back(index); }
  // nullptr when no entry carries `name`.
  const std::vector<std::size_t>* find(std::string_view name) const;

 private:
  std::map<std::string, std::vector<std::size_t>, std::less<>> names_;
};

// The entry of `index` named `name`, or nullopt when none is. Names may repeat until they are
// referred to: a name that several entries carry fails at `key`, naming them, since the
// reference would otherwise depend on list order.
std::optional<std::size_t> findUnique(const NameIndex& index, std::string_view name,
                                      std::string_view list, const Reader& at,
                                      std::string_view key);

// Templates are spawned by name, so the names of their roots must be unique, referred to or
// not.
void checkTemplateNames(const std::vector<Entry>& templates, const std::string& file);

// Checks the references of every entry. In "objects" names are looked up among "objects"; in
// a template, first among the parts of the same template, then among "objects", so that a
// copy's parts find each other whatever the scene calls its own objects. `templateRoot` is
// the root of each template entry.
void checkReferences(const std::vector<Entry>& objects, const std::vector<Entry>& templates,
                     const std::vector<std::size_t>& templateRoot, const std::string& file);

}  // namespace host::scene
