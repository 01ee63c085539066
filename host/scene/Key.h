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

  // head[index] on a key of a head alone; after members, key[index] closes the key (the
  // component of a colour: look.hover.rgba[2]).
  Key at(std::size_t index) const {
    Key k = *this;
    if (count_ == 0 && index_ == kNoIndex)
      k.index_ = index;
    else if (last_ == kNoIndex)
      k.last_ = index;
    else
      misuse();
    return k;
  }
  // key.name, or key["name"] when the name is not a plain word.
  Key member(std::string_view name) const {
    if (count_ == kMembers || last_ != kNoIndex) misuse();
    Key k = *this;
    k.members_[k.count_++] = name;
    return k;
  }

  std::string str() const;

 private:
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
  static constexpr std::size_t kMembers = 3;
  [[noreturn]] static void misuse();

  std::string_view head_;
  std::size_t index_ = kNoIndex;
  std::size_t count_ = 0;
  std::string_view members_[kMembers] = {};
  std::size_t last_ = kNoIndex;
};

}  // namespace host::scene
