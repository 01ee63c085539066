#include "host/scene/SharedLooks.h"

#include <algorithm>

#include "host/scene/Visuals.h"

namespace host::scene {

namespace {

// Each member of the object `value` under `key`, its key a name, read by `read`.
template <class T, class Read>
std::vector<std::pair<std::string_view, T>> readTable(const Json& value, const char* key,
                                                      const Reader& top, Read read) {
  top.anyObject(value, key);
  std::vector<std::pair<std::string_view, T>> table;
  table.reserve(value.size());
  for (const Json& member : value) {
    const std::string_view name = member.key();
    if (name.empty()) top.fail(member, key, "a name must not be empty");
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
      top.fail(member, key, "the name " + echo(name) + " holds a control character");
    table.emplace_back(name, read(member, Key(key).member(name)));
  }
  // The JSON reader has refused a name written twice.
  std::sort(table.begin(), table.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return table;
}

}  // namespace

void SharedLooks::read(const Json* looks, const Json* transitions, const Reader& top) {
  if (looks)
    looks_ = readTable<ButtonLooks>(
        *looks, "looks", top, [&](const Json& v, const Key& k) { return readLook(v, k, top); });
  if (transitions)
    transitions_ = readTable<Transition>(
        *transitions, "transitions", top,
        [&](const Json& v, const Key& k) { return readTransition(v, k, top); });
}

template <class T>
const T* SharedLooks::find(const Table<T>& table, std::string_view name) {
  const auto it =
      std::lower_bound(table.begin(), table.end(), name,
                       [](const auto& entry, std::string_view n) { return entry.first < n; });
  return it != table.end() && it->first == name ? &it->second : nullptr;
}

template <class T>
std::string SharedLooks::namesOf(const Table<T>& table) {
  constexpr std::size_t kListed = 8;
  std::string names;
  for (std::size_t i = 0; i < table.size() && i < kListed; ++i)
    names += (i ? ", " : "") + echo(table[i].first);
  if (table.size() > kListed) names += ", ... (" + std::to_string(table.size()) + " in all)";
  return names;
}

const ButtonLooks* SharedLooks::look(std::string_view name) const {
  return find(looks_, name);
}
const Transition* SharedLooks::transition(std::string_view name) const {
  return find(transitions_, name);
}
std::shared_ptr<VisualDoc> SharedLooks::visual(const ButtonLooks* look,
                                               const Transition* transition) {
  std::shared_ptr<VisualDoc>& v = visuals_[{look, transition}];
  if (!v) {
    v = std::make_shared<VisualDoc>();
    if (look) v->look = *look;
    if (transition) v->transition = *transition;
  }
  return v;
}

std::string SharedLooks::lookNames() const {
  return namesOf(looks_);
}
std::string SharedLooks::transitionNames() const {
  return namesOf(transitions_);
}

}  // namespace host::scene
