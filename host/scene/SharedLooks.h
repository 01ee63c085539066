// The looks and transitions a scene names once at its top level ("looks", "transitions") for
// its entries to give by name: a scene's buttons share a handful of looks, and its screens a
// handful of transitions, which each entry would otherwise write out again.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/Motion.h"
#include "host/SceneDoc.h"
#include "host/scene/Reader.h"

namespace host::scene {

class SharedLooks {
 public:
  // Reads the top-level members "looks" and "transitions"; either may be absent (nullptr).
  void read(const Json* looks, const Json* transitions, const Reader& top);

  // The look or the transition that `name`, a string an entry gives under "look" or
  // "transition", names. A name the table does not hold fails there, listing those it holds.
  const ButtonLooks& look(const Json& name, const Reader& at) const;
  const Transition& transition(const Json& name, const Reader& at) const;

  // The looks of an entry that has only `look` and `transition` of these tables (either may
  // be nullptr): one VisualDoc for all the entries that name the same two.
  std::shared_ptr<VisualDoc> visual(const ButtonLooks* look, const Transition* transition);

 private:
  // Sorted by name, for a search that no choice of names can make slow.
  template <class T>
  using Table = std::vector<std::pair<std::string_view, T>>;

  // The entry of `table` that `name` names, under `key` in an entry; `plural` names the table.
  template <class T>
  static const T& named(const Table<T>& table, const Json& name, const char* key,
                        const char* plural, const Reader& at);

  Table<ButtonLooks> looks_;
  Table<Transition> transitions_;
  std::map<std::pair<const ButtonLooks*, const Transition*>, std::shared_ptr<VisualDoc>> visuals_;
};

}  // namespace host::scene
