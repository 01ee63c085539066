// Names in a scene: each distinct name interned once, as the entries are read, and where each
// is looked up. Later steps compare small numbers and index plain arrays by them; no name is
// hashed or compared twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/SceneDoc.h"
#include "host/scene/Reader.h"

namespace host::scene {

inline constexpr std::uint32_t kNoName = 0xFFFFFFFF;

// Every distinct name of a scene, numbered from 0 in order of first appearance. Holds views:
// the text they point into must outlive the table.
class NameTable {
 public:
  NameTable();
  // Room for about `names` names without growing: a scene gives about one name an entry, and
  // as many again in parents and references.
  void reserve(std::size_t names);
  std::uint32_t intern(std::string_view name);
  std::string_view operator[](std::uint32_t id) const { return names_[id]; }
  std::size_t size() const { return names_.size(); }

 private:
  void grow(std::size_t slots);

  std::uint64_t seed_;  // per table, so that no file can be written to make its names collide
  std::vector<std::string_view> names_;
  // Open addressing: a name's hash in the high half and its id + 1 in the low, 0 for a free
  // slot. The hash beside the id spares a look elsewhere on each step of a probe.
  std::vector<std::uint64_t> slots_;
};

// Who carries a name in one scope: the first two entries, for messages, and how many.
struct Carriers {
  std::uint32_t first = kNoEntry;
  std::uint32_t second = kNoEntry;
  std::uint32_t count = 0;

  void add(std::uint32_t entry);
};

// The carriers of every name in one list of entries.
class NameScope {
 public:
  explicit NameScope(std::size_t names) : byName_(names) {}
  void add(std::uint32_t name, std::uint32_t entry) { byName_[name].add(entry); }
  const Carriers& operator[](std::uint32_t name) const {
    return name < byName_.size() ? byName_[name] : none_;
  }

 private:
  std::vector<Carriers> byName_;
  Carriers none_;
};

// Names may repeat until they are referred to: a name that several entries of `list` carry
// fails where it is referred to, naming two of them, since the reference would otherwise
// depend on list order.
[[noreturn]] void failAmbiguous(const Carriers& carriers, std::string_view name, const char* list,
                                const Reader& at, const Json& value, const Key& key);

// Where a name that an entry gives is looked up (docs/scene-format.md, "Names"): an entry of
// "objects" looks among "objects"; an entry of a template looks first among the entries of its
// own template (its root and its parts), then among "objects", so that a copy's parts find
// each other whatever the scene calls its own objects. A template reference looks among the
// roots of "templates". Refers to the scopes it is given, which must outlive it.
class Scopes {
 public:
  // `templateNames[i]` and `templateRootOf[i]` are the name and the root of templates[i];
  // `templateRoots` holds the roots by name.
  Scopes(const NameScope& objects, const NameScope& templateRoots,
         const std::vector<std::uint32_t>& templateNames,
         const std::vector<std::uint32_t>& templateRootOf);

  struct Found {
    EntryRef::List list = EntryRef::List::None;  // where it was found; None: nowhere
    Carriers carriers;
  };
  // The carriers of `name` for an entry of "objects" (templateRoot == kNoEntry) or a part of
  // the template whose root is `templateRoot`.
  Found object(std::uint32_t name, std::uint32_t templateRoot) const;
  const Carriers& templates(std::uint32_t name) const { return templateRoots_[name]; }

 private:
  struct Part {
    std::uint32_t root;
    std::uint32_t name;
    std::uint32_t entry;
  };

  const NameScope& objects_;
  const NameScope& templateRoots_;
  std::vector<Part> parts_;  // sorted by root, name and entry
};

}  // namespace host::scene
