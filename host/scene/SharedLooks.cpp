#include "host/scene/SharedLooks.h"

#include <algorithm>

#include "host/scene/ReadLooks.h"

namespace host::scene {

namespace {

// Each member of the object `value` under `key`, its key a name, read by `read` as an entry's
// record would be, at the key `key.name`.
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
    table.emplace_back(name, read(member, Key(key).member(name), top));
  }
  // The JSON reader has refused a name written twice.
  std::sort(table.begin(), table.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return table;
}

// `"boton", "tarjeta"`: the names of `table`, quoted and cut to a few, for a message.
template <class T>
std::string namesOf(const std::vector<std::pair<std::string_view, T>>& table) {
  if (table.empty()) return "it names none";
  constexpr std::size_t kListed = 8;
  std::string names;
  for (std::size_t i = 0; i < table.size() && i < kListed; ++i)
    names += (i ? ", " : "") + echo(table[i].first);
  if (table.size() > kListed) names += ", ... (" + std::to_string(table.size()) + " in all)";
  return names;
}

}  // namespace

void SharedLooks::read(const Json* looks, const Json* transitions, const Reader& top) {
  if (looks) looks_ = readTable<ButtonLooks>(*looks, "looks", top, readLook);
  if (transitions)
    transitions_ = readTable<Transition>(*transitions, "transitions", top, readTransition);
}

template <class T>
const T& SharedLooks::named(const Table<T>& table, const Json& name, const char* key,
                            const char* plural, const Reader& at) {
  const std::string_view text = at.name(name, key);
  const auto it =
      std::lower_bound(table.begin(), table.end(), text,
                       [](const auto& entry, std::string_view n) { return entry.first < n; });
  if (it != table.end() && it->first == text) return it->second;
  at.fail(name, key,
          "no " + std::string(key) + " named " + echo(text) + " in the scene's " + plural + " (" +
              namesOf(table) + ")");
}

const ButtonLooks& SharedLooks::look(const Json& name, const Reader& at) const {
  return named(looks_, name, "look", "looks", at);
}

const Transition& SharedLooks::transition(const Json& name, const Reader& at) const {
  return named(transitions_, name, "transition", "transitions", at);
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

}  // namespace host::scene
