/*
 * Numbers the distinct names and answers which entries carry one. intern probes an open-addressed
 * table, and the ids it hands out index the per-list scopes directly. Scopes adds a sorted array
 * of template parts, searched by root and name before the plain objects are tried. Shared names
 * are only counted, until a caller passes their carriers to failAmbiguous.
 */
#include "host/scene/Names.h"

#include "host/scene/JsonNames.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace host::scene {

namespace {

// Multiplying only carries bits upward, so the shifts fold the high half down, before and after;
// the table picks its slot by the low bits.
std::uint64_t mix(std::uint64_t h) {
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  h ^= h >> 32;
  return h;
}

// Eight bytes at a time, the last eight overlapping the ones before: names are short, and a
// scene has thousands of them.
std::uint32_t hashOf(std::string_view s, std::uint64_t seed) {
  const char* p = s.data();
  const std::size_t n = s.size();
  std::uint64_t h = seed ^ (n * 0x9E3779B97F4A7C15ull);
  if (n >= 8) {
    // 17 bytes are read at 0, at 8, then the last eight at 9; exactly 8 bytes skip the loop.
    for (std::size_t i = 0; i + 8 < n; i += 8) h = mix(h ^ load8(p + i));
    h = mix(h ^ load8(p + n - 8));
  } else if (n >= 4) {
    h = mix(h ^ (load4(p) << 32 | load4(p + n - 4)));
  } else if (n > 0) {
    const auto byte = [&](std::size_t i) {
      return std::uint64_t{static_cast<unsigned char>(p[i])};
    };
    h = mix(h ^ (byte(0) << 16 | byte(n / 2) << 8 | byte(n - 1)));
  }
  return static_cast<std::uint32_t>(h);
}

// Different in every run of the program (the addresses move), which is all the table needs.
std::uint64_t freshSeed(const void* table) {
  static int anchor = 0;
  static std::uint64_t count = 0;
  return mix(reinterpret_cast<std::uintptr_t>(table) ^
             reinterpret_cast<std::uintptr_t>(&anchor) * 0x9E3779B97F4A7C15ull ^ ++count);
}

}  // namespace

NameTable::NameTable() : seed_(freshSeed(this)) {}

void NameTable::reserve(std::size_t names) {
  // Doubling keeps the size a power of two, as the masks need: 3000 names ask for 8192 slots.
  std::size_t slots = 1024;
  while (slots < 2 * names) slots *= 2;
  if (slots > slots_.size()) grow(slots);
  names_.reserve(names);
}

std::uint32_t NameTable::intern(std::string_view name) {
  // Kept at most half full, so a probe meets a free slot and ends: 1024 slots take 512 names, and
  // the next call doubles them. Growing comes before the probe because it moves the slots.
  if ((names_.size() + 1) * 2 > slots_.size()) grow(std::max<std::size_t>(1024, slots_.size() * 2));
  const std::uint64_t h = hashOf(name, seed_);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const std::uint64_t slot = slots_[i];
    if (slot == 0) {
      const auto id = static_cast<std::uint32_t>(names_.size());
      names_.push_back(name);
      // id + 1 keeps a used slot from being 0, even for id 0 with a zero hash.
      slots_[i] = h << 32 | (id + 1);
      return id;
    }
    const auto id = static_cast<std::uint32_t>(slot) - 1;
    if ((slot >> 32) == h && sameText(names_[id], name)) return id;
  }
}

void NameTable::grow(std::size_t slots) {
  std::vector<std::uint64_t> old(slots, 0);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const std::uint64_t slot : old) {
    if (slot == 0) continue;
    // The stored hash gives the new place without reading the name, and no texts are compared, as
    // the old slots held distinct names.
    std::size_t i = (slot >> 32) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void Carriers::add(std::uint32_t entry) {
  if (count == 0)
    first = entry;
  else if (count == 1)
    second = entry;
  ++count;
}

void failAmbiguous(const Carriers& carriers, std::string_view name, const char* list,
                   const Reader& at, const Json& value, const Key& key) {
  std::string where = element(list, carriers.first) + " and " + element(list, carriers.second);
  if (carriers.count > 2) where += " (and " + std::to_string(carriers.count - 2) + " more)";
  at.fail(value, key, echo(name) + " is ambiguous: duplicate name at " + where);
}

Scopes::Scopes(const NameScope& objects, const NameScope& templateRoots,
               const std::vector<std::uint32_t>& templateNames,
               const std::vector<std::uint32_t>& templateRootOf)
    : objects_(objects), templateRoots_(templateRoots) {
  parts_.reserve(templateNames.size());
  for (std::uint32_t i = 0; i < templateNames.size(); ++i)
    parts_.push_back({templateRootOf[i], templateNames[i], i});
  // Entry comes last in the order so that equal names in a template are reported in list order.
  std::sort(parts_.begin(), parts_.end(), [](const Part& a, const Part& b) {
    return std::tie(a.root, a.name, a.entry) < std::tie(b.root, b.name, b.entry);
  });
}

Scopes::Found Scopes::object(std::uint32_t name, std::uint32_t templateRoot) const {
  if (templateRoot != kNoEntry) {
    // Compares root and name alone, so the 0 for the entry plays no part and the range spans all
    // carriers.
    const auto [first, last] =
        std::equal_range(parts_.begin(), parts_.end(), Part{templateRoot, name, 0},
                         [](const Part& a, const Part& b) {
                           return std::tie(a.root, a.name) < std::tie(b.root, b.name);
                         });
    if (first != last) {
      Found found{EntryRef::List::Templates, {}};
      found.carriers.first = first->entry;
      found.carriers.second = last - first > 1 ? first[1].entry : kNoEntry;
      found.carriers.count = static_cast<std::uint32_t>(last - first);
      return found;
    }
  }
  // Reached when the template has no such name, or for an entry of "objects". A match in the
  // template hides an object of the same name, even when that match is ambiguous.
  const Carriers& carriers = objects_[name];
  if (carriers.count == 0) return {};
  return {EntryRef::List::Objects, carriers};
}

}  // namespace host::scene
