// Typed reads of the values of a scene file, each failing with one line that names where the
// value lies:
//   FILE: LIST[I] "NAME": KEY: message (line L, column C)    inside an entry
//   FILE: KEY: message (line L, column C)                    at the top level
//   FILE: line L, column C: message                          malformed JSON
// The place of an entry is put into words only when a message needs it: nearly every read
// passes. Input quoted back goes through host::echo.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "host/Echo.h"
#include "host/Geometry.h"
#include "host/scene/JsonNames.h"
#include "host/scene/Key.h"
#include "host/scene/KeySet.h"
#include "host/scene/Limits.h"

namespace host::scene {

// A scene file's name and text, which outlive the loading.
struct Source {
  const std::string& file;
  std::string_view text;

  // " (line L, column C)" of where `value` is written.
  std::string place(const Json& value) const;
};

// Parses the text of a scene file; malformed JSON fails with the line and column of the fault.
JsonDocument readDocument(const Source& source);

// A number as JSON writes it, for messages: 1e+39, 1.5, 18446744073709551615.
std::string dumpNumber(const Json& value);
std::string dumpNumber(double value);

// A place in a scene file: the top level, or one entry of "objects" or "templates". Refers to
// the source and the name it is given, which must outlive it.
class Reader {
 public:
  explicit Reader(const Source& source) : source_(&source) {}
  // Entry `index` of `list`, once named `name`; nullptr while its name is not known yet.
  Reader(const Source& source, const char* list, std::size_t index, const std::string* name)
      : source_(&source), list_(list), index_(index), name_(name) {}

  const Source& source() const { return *source_; }

  // The fault lies at `at`, written under `key`; an empty key leaves the key out.
  [[noreturn]] void fail(const Json& at, const Key& key, std::string_view message) const;

  // `value` as a JSON object whose keys are all in `known` (an unknown key is most often a
  // typo, which would otherwise silently leave a default in place), and its members in the
  // order of `known`, nullptr for those absent. One pass over the members does both.
  template <std::size_t N>
  std::array<const Json*, N> object(const Json& value, const Key& key,
                                    const KeySet<N>& known) const {
    if (!value.isObject()) wrongType(value, key, "an object");
    const Json* unknown = nullptr;
    const std::array<const Json*, N> members = membersOf(value, known, unknown);
    if (unknown != nullptr) unknownKey(*unknown, key, known);
    return members;
  }
  // The members of the JSON object `value` in the order of `known`, nullptr for those absent,
  // and in `unknown` the first member written whose key is none of them, or nullptr.
  template <std::size_t N>
  static std::array<const Json*, N> membersOf(const Json& value, const KeySet<N>& known,
                                              const Json*& unknown) {
    std::array<const Json*, N> members{};
    for (const Json& m : value) {
      const std::size_t k = known.find(m.key());
      if (k < N)
        members[k] = &m;
      else if (unknown == nullptr)
        unknown = &m;
    }
    return members;
  }
  // `member` of an object under `key` has a key that is none of `known`.
  template <std::size_t N>
  [[noreturn]] void unknownKey(const Json& member, const Key& key, const KeySet<N>& known) const {
    unknownKey(member, key, known.names(), N);
  }
  // The checks below are inline and their faults out of line: a key passed to one is put
  // together only on the way to a fault, which nearly no value has.

  // `value` as a JSON object whose keys are the caller's to check.
  const Json& anyObject(const Json& value, const Key& key) const {
    if (!value.isObject()) wrongType(value, key, "an object");
    return value;
  }
  const Json& array(const Json& value, const Key& key) const {
    if (!value.isArray()) wrongType(value, key, "an array");
    return value;
  }
  // Strings hold at most kMaxStringBytes.
  std::string string(const Json& value, const Key& key) const {
    return std::string(text(value, key));
  }
  // A string as a view of the document, for what is only looked at while loading.
  std::string_view text(const Json& value, const Key& key) const {
    if (!value.isString()) wrongType(value, key, "a string");
    if (value.text().size() > kMaxStringBytes) tooLong(value, key);
    return value.text();
  }
  std::string_view nonEmptyText(const Json& value, const Key& key) const {
    const std::string_view s = text(value, key);
    if (s.empty()) fail(value, key, "must not be empty");
    return s;
  }
  // A name: not empty, and without control characters, which a message or a log line would
  // otherwise carry.
  std::string_view name(const Json& value, const Key& key) const {
    const std::string_view s = nonEmptyText(value, key);
    if (value.hasControl()) controlInName(value, key);
    return s;
  }
  bool boolean(const Json& value, const Key& key) const {
    if (!value.isBoolean()) wrongType(value, key, "true or false");
    return value.boolean();
  }
  // A finite number that fits a float, as everything numeric in a scene is stored.
  float number(const Json& value, const Key& key) const {
    float f;
    if (!asFloat(value, f)) badNumber(value, key);
    return f;
  }
  // `value` as a float when it is a number within the float range. Converting a double
  // beyond that range is undefined, so such a number is refused.
  static bool asFloat(const Json& value, float& out) {
    if (!value.isNumber()) return false;
    const double v = value.number();
    if (!(std::fabs(v) <= std::numeric_limits<float>::max())) return false;  // NaN too
    out = static_cast<float>(v);
    return true;
  }
  // A number from `lo` to `hi`.
  float number(const Json& value, const Key& key, float lo, float hi) const;
  // [r, g, b, a], each from 0 to 1.
  Color color(const Json& value, const Key& key) const;

  // The member `name` of `value`, failing at `key` when it is absent.
  const Json& require(const Json& value, std::string_view name, const Key& key) const {
    return require(value, value.find(name), key);
  }
  // `member` of the result of object() on `owner`, failing at `key` when it is absent.
  const Json& require(const Json& owner, const Json* member, const Key& key) const {
    if (member == nullptr) fail(owner, key, "required key is missing");
    return *member;
  }

  // One of a fixed set of words, such as a shape or an alignment.
  template <class E>
  E choice(const Json& value, const Key& key, std::string_view what,
           std::initializer_list<std::pair<std::string_view, E>> choices) const {
    const std::string_view word = text(value, key);
    for (const auto& [name, e] : choices)
      if (sameText(name, word)) return e;
    unknownChoice(value, key, what, word, choices);
  }

 private:
  template <class E>
  [[noreturn]] void unknownChoice(
      const Json& value, const Key& key, std::string_view what, std::string_view word,
      std::initializer_list<std::pair<std::string_view, E>> choices) const {
    std::string known;
    for (const auto& option : choices) {
      known += known.empty() ? "" : ", ";
      known += option.first;
    }
    fail(value, key,
         "unknown " + std::string(what) + " " + echo(word) + " (expected one of: " + known + ")");
  }
  [[noreturn]] void unknownKey(const Json& member, const Key& key, const std::string_view* known,
                               std::size_t count) const;
  [[noreturn]] void wrongType(const Json& value, const Key& key, std::string_view expected) const;
  [[noreturn]] void badNumber(const Json& value, const Key& key) const;
  [[noreturn]] void tooLong(const Json& value, const Key& key) const;
  [[noreturn]] void controlInName(const Json& value, const Key& key) const;

  const Source* source_;
  const char* list_ = nullptr;  // nullptr: the top level
  std::size_t index_ = 0;
  const std::string* name_ = nullptr;
};

}  // namespace host::scene
