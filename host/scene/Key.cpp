#include "host/scene/Key.h"

#include <algorithm>
#include <stdexcept>

#include "host/Echo.h"

namespace host::scene {

std::string member(std::string_view path, std::string_view key) {
  const bool word = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!word) return std::string(path) + "[" + echo(key) + "]";
  return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
}

std::string element(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

void Key::misuse() {
  throw std::logic_error(
      "a scene key takes an index after its head, at most three members, and an index after them");
}

std::string Key::str() const {
  std::string text(head_);
  if (index_ != kNoIndex) text = element(text, index_);
  for (std::size_t i = 0; i < count_; ++i) text = scene::member(text, members_[i]);
  if (last_ != kNoIndex) text = element(text, last_);
  return text;
}

}  // namespace host::scene
