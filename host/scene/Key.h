// Keys in messages: where inside an entry of a scene file a value is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::scene {

// Key paths for messages: member("button", "calls") is "button.calls", element("calls", 2)
// is "calls[2]". A key that is not a plain word is quoted by host::echo: fields["two words"].
std::string member(std::string_view path, std::string_view key);
std::string element(std::string_view path, std::size_t index);

// A key path such as "rect[2]", "button.calls[1].object" or "components[0].fields.Canvas",
// kept as its pieces and written out only when a message needs it: nearly every check passes,
// and a scene has thousands of values, so a key is a few words, built and copied whole. The
// pieces are views of text that outlives the loading: literals, the registry's names and the
// keys of the parsed document.
class Key {
 public:
  Key() = default;
  Key(const char* head) : head_(head) {}  // implicit, so that a literal reads as a key
  explicit Key(std::string_view head) : head_(head) {}
  // head[index]
  Key(std::string_view head, std::size_t index) : head_(head), index_(index) {}

  // head[index]. Only a key without members takes an index.
  Key at(std::size_t index) const {
    if (index_ != kNoIndex || count_ > 0) misuse();
    Key k = *this;
    k.index_ = index;
    return k;
  }
  // key.name, or key["name"] when the name is not a plain word.
  Key member(std::string_view name) const {
    if (count_ == 2) misuse();
    Key k = *this;
    k.members_[k.count_++] = name;
    return k;
  }

  std::string str() const;

 private:
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
  [[noreturn]] static void misuse();

  std::string_view head_;
  std::size_t index_ = kNoIndex;
  std::size_t count_ = 0;
  std::string_view members_[2] = {};
};

}  // namespace host::scene
