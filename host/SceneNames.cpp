/*
 * Looks up entries by name and checks that each queued reference has a suitable target. A
 * `NameIndex` is a sorted array searched by halves, so it must be sorted after the last `add` and
 * before the first `find`. The `Resolver` builds one index per template and one of the template
 * roots, and uses the caller's index for "objects". Names may repeat among objects as long as
 * nothing refers to them; the ambiguity becomes a fault only in `findUnique`.
 */
#include "host/SceneNames.h"

#include <algorithm>
#include <functional>
#include <map>

namespace host::scene {

namespace {

// Entries of one name end up side by side, in list order; the order of names among each other
// is of no matter.
bool sameNameBefore(const NameIndex::Named& a, const NameIndex::Named& b) {
  // Comparing hashes first settles most pairs without touching the text. Different names that
  // share a hash are still told apart by the second comparison.
  if (a.hash != b.hash) return a.hash < b.hash;
  return a.name < b.name;
}

// Adds the list position as a tie-break. `std::sort` doesn't keep equal elements in order, and
// `findUnique` relies on list order to report the earliest duplicates.
bool before(const NameIndex::Named& a, const NameIndex::Named& b) {
  if (sameNameBefore(a, b)) return true;
  return !sameNameBefore(b, a) && a.index < b.index;
}

}  // namespace

NameIndex::NameIndex(const std::vector<Entry>& entries) {
  names_.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) add(entries[i].doc.name, i);
  sort();
}

// Only appends. The index can't be searched again until `sort` has run.
void NameIndex::add(std::string_view name, std::size_t index) {
  names_.push_back({std::hash<std::string_view>{}(name), name, index});
}

void NameIndex::sort() {
  std::sort(names_.begin(), names_.end(), before);
}

// Returns the entries of that name as one run in list order, or an empty span if there are none.
// The view points into `names_`, so a later `add` or `sort` makes it stale.
std::span<const NameIndex::Named> NameIndex::find(std::string_view name) const {
  const Named wanted{std::hash<std::string_view>{}(name), name, 0};
  // Compares by `sameNameBefore`, which ignores the index; `before` would match only an entry at
  // the placeholder index 0 of `wanted`.
  const auto [first, last] = std::equal_range(names_.begin(), names_.end(), wanted, sameNameBefore);
  // Pointer and count: emscripten's libc++ has no span constructor from two iterators.
  return {names_.data() + (first - names_.begin()), static_cast<std::size_t>(last - first)};
}

// Gives the position of the single entry with that name, or nothing if there is none, leaving the
// caller to look elsewhere or fail. Several matches fail at once.
std::optional<std::size_t> findUnique(const NameIndex& index, std::string_view name,
                                      std::string_view list, const Reader& at, const Json& value,
                                      const Key& key) {
  const std::span<const NameIndex::Named> found = index.find(name);
  if (found.empty()) return std::nullopt;
  if (found.size() > 1) {
    std::string where = element(list, found[0].index) + " and " + element(list, found[1].index);
    // Four matches give the first two places followed by "(and 2 more)".
    if (found.size() > 2) where += " (and " + std::to_string(found.size() - 2) + " more)";
    at.fail(value, key, echo(name) + " is ambiguous: duplicate name at " + where);
  }
  return found.front().index;
}

// Compares only roots, since those are what a template reference can name. A part may share its
// name with a root or with a part of another template.
void checkTemplateNames(const std::vector<Entry>& templates, const Source& source) {
  std::map<std::string_view, std::size_t> roots;
  for (std::size_t i = 0; i < templates.size(); ++i) {
    if (templates[i].parent) continue;
    if (auto [it, fresh] = roots.emplace(templates[i].doc.name, i); !fresh)
      templates[i].reader(source).fail(
          *templates[i].value->find("name"), "name",
          "duplicate template name, first at " + element("templates", it->second));
  }
}

namespace {

// Answers what a name means from the place where it is written. It keeps references to the lists
// it is given, so they must outlive it and stay unchanged.
class Resolver {
 public:
  Resolver(const std::vector<Entry>& objects, const NameIndex& objectNames,
           const std::vector<Entry>& templates, const std::vector<std::size_t>& templateRoot,
           const Source& source)
      : objects_(objects),
        templates_(templates),
        templateRoot_(templateRoot),
        source_(source),
        scene_(objectNames) {
    // Groups the parts by their root. With `templateRoot` {0, 0, 2}, entries 0 and 1 share the
    // index under key 0, and entry 2 has its own under key 2.
    for (std::size_t i = 0; i < templates.size(); ++i) {
      parts_[templateRoot[i]].add(templates[i].doc.name, i);
      if (!templates[i].parent) roots_.add(templates[i].doc.name, i);
    }
    // Sorting waits until the entries are spread over the indexes, as one template's parts need
    // not be adjacent in the list.
    for (auto& [root, parts] : parts_) parts.sort();
    roots_.sort();
  }

  // `inTemplate`: the entry is templates[index], else objects[index].
  void check(bool inTemplate, std::size_t index) const {
    const Entry& entry = inTemplate ? templates_[index] : objects_[index];
    const Reader at = entry.reader(source_);
    for (const Reference& ref : entry.references) {
      // Existence is enough here, because `checkTemplateNames` has already refused roots of the
      // same name.
      if (ref.kind == Reference::Kind::Template) {
        if (roots_.find(ref.name).empty())
          at.fail(*ref.value, ref.key, "no template named " + echo(ref.name));
        continue;
      }
      const Entry& target = find(inTemplate, index, at, ref);
      if (ref.kind == Reference::Kind::Label && !target.doc.label)
        at.fail(*ref.value, ref.key, echo(ref.name) + " (" + target.doc.path + ") has no label");
      // Classes are compared by address, which works because both pointers come from the same
      // registry. A null carrier skips the test.
      if (ref.carrier != nullptr &&
          std::none_of(target.doc.components.begin(), target.doc.components.end(),
                       [&](const ComponentDoc& c) { return c.cls == ref.carrier; }))
        at.fail(*ref.value, ref.key,
                echo(ref.name) + " (" + target.doc.path + ") has no " + ref.carrier->name +
                    " component");
    }
  }

 private:
  // Inside a template its own parts come first, so a part hides an object of the same name. Two
  // parts of that name fail as ambiguous even if "objects" has exactly one match.
  const Entry& find(bool inTemplate, std::size_t index, const Reader& at,
                    const Reference& ref) const {
    if (inTemplate) {
      // `at` finds an index for each template entry, since the constructor added each one under
      // its root.
      const NameIndex& parts = parts_.at(templateRoot_[index]);
      if (auto part = findUnique(parts, ref.name, "templates", at, *ref.value, ref.key))
        return templates_[*part];
    }
    if (auto object = findUnique(scene_, ref.name, "objects", at, *ref.value, ref.key))
      return objects_[*object];
    // `fail` doesn't return, which is why no return follows.
    at.fail(
        *ref.value, ref.key,
        "no object named " + echo(ref.name) + (inTemplate ? " in its template or in objects" : ""));
  }

  const std::vector<Entry>& objects_;
  const std::vector<Entry>& templates_;
  const std::vector<std::size_t>& templateRoot_;
  const Source& source_;
  const NameIndex& scene_;
  NameIndex roots_;
  std::map<std::size_t, NameIndex> parts_;  // by the index of the template's root
};

}  // namespace

// Checks objects before templates, each in list order, so the first fault reported is the earliest
// in that order.
void checkReferences(const std::vector<Entry>& objects, const NameIndex& objectNames,
                     const std::vector<Entry>& templates,
                     const std::vector<std::size_t>& templateRoot, const Source& source) {
  const Resolver resolver(objects, objectNames, templates, templateRoot, source);
  for (std::size_t i = 0; i < objects.size(); ++i) resolver.check(false, i);
  for (std::size_t i = 0; i < templates.size(); ++i) resolver.check(true, i);
}

}  // namespace host::scene
