// Reading scene JSON so that every fault is one line naming where it lies:
//   FILE: PATH "NAME": KEY: message      inside an object entry
//   FILE: KEY: message                   at the top level
// Internal to the scene loader (host/SceneLoader.h).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/Geometry.h"

namespace host::scene {

using Json = nlohmann::json;

// Parses the text of a scene file; malformed JSON fails with the line and column of the fault.
Json parseJson(std::string_view text, const std::string& file);

// `text` as a JSON string literal, so that names with quotes or line breaks keep a message
// on one line and unambiguous.
std::string quote(std::string_view text);
// Key paths for messages: member("button", "calls") is "button.calls", element("calls", 2)
// is "calls[2]". A key that is not a plain word is quoted: fields["two words"].
std::string member(std::string_view path, std::string_view key);
std::string element(std::string_view path, std::size_t index);

// A place in a scene file: the top level, or one entry of "objects" or "templates".
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(&file) {}
  Reader(const std::string& file, std::string path, std::optional<std::string> name)
      : file_(&file), path_(std::move(path)), name_(std::move(name)) {}

  const std::string& file() const { return *file_; }
  const std::string& path() const { return path_; }

  // An empty key leaves the key out of the message.
  [[noreturn]] void fail(std::string_view key, std::string_view message) const;

  // `value` as a JSON object whose keys are all in `known`: an unknown key is most often a
  // typo, which would otherwise silently leave a default in place.
  const Json& object(const Json& value, std::string_view key,
                     std::initializer_list<std::string_view> known) const;
  // `value` as a JSON object whose keys are the caller's to check.
  const Json& anyObject(const Json& value, std::string_view key) const;
  const Json& array(const Json& value, std::string_view key) const;
  std::string string(const Json& value, std::string_view key) const;
  std::string nonEmpty(const Json& value, std::string_view key) const;
  bool boolean(const Json& value, std::string_view key) const;
  // A finite number that fits a float, as everything numeric in a scene is stored.
  float number(const Json& value, std::string_view key) const;
  // [r, g, b, a], each from 0 to 1.
  Color color(const Json& value, std::string_view key) const;

  // The member `name` of the object `value`, or nullptr when absent.
  static const Json* find(const Json& value, std::string_view name);
  // The member `name` of `value`, failing at `key` when it is absent.
  const Json& require(const Json& value, std::string_view name, std::string_view key) const;

  // One of a fixed set of words, such as a shape or an alignment.
  template <class E>
  E choice(const Json& value, std::string_view key, std::string_view what,
           std::initializer_list<std::pair<std::string_view, E>> choices) const {
    const std::string word = string(value, key);
    std::string known;
    for (const auto& [name, e] : choices) {
      if (name == word) return e;
      known += known.empty() ? "" : ", ";
      known += name;
    }
    fail(key,
         "unknown " + std::string(what) + " " + quote(word) + " (expected one of: " + known + ")");
  }

 private:
  [[noreturn]] void wrongType(const Json& value, std::string_view key,
                              std::string_view expected) const;

  const std::string* file_;
  std::string path_;
  std::optional<std::string> name_;
};

}  // namespace host::scene
