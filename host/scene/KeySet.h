// The keys an object of a scene may hold (an entry, a label, a call...), fixed at compile time
// with a table that finds a key's place from its length and three of its bytes: one lookup and
// one comparison per member, whichever key it is.
//
//   static constexpr KeySet kLabelKeys{{"text", "size", "rgba", "align", "bold"}};
//   kLabelKeys.find("size") == 1, kLabelKeys.find("sise") == 5
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/scene/JsonNames.h"

namespace host::scene {

template <std::size_t N>
class KeySet {
 public:
  static_assert(N > 0 && N < 32, "a key set holds a few keys");

  // Keys whose length and three bytes agree cannot be told apart by the table: the search
  // for a multiplier then never ends, which stops the compilation.
  consteval KeySet(const char* const (&names)[N]) {
    for (std::size_t i = 0; i < N; ++i) names_[i] = names[i];
    for (multiplier_ = 0x9E3779B1u;; multiplier_ += 2)
      if (fill()) return;
  }

  static constexpr std::size_t size() { return N; }
  const std::string_view* names() const { return names_; }
  std::string_view operator[](std::size_t i) const { return names_[i]; }

  // The place of `key` in the set, or N when it is none of them.
  std::size_t find(std::string_view key) const {
    const std::uint8_t i = slots_[slotOf(signature(key))];
    return i != kFree && sameText(names_[i], key) ? i : N;
  }

 private:
  static constexpr std::uint8_t kFree = 0xFF;
  // Twice as many slots as keys at least, so that a multiplier is found quickly.
  static constexpr unsigned kSlotBits = N < 12 ? 5 : 6;

  static constexpr std::uint32_t signature(std::string_view s) {
    if (s.empty()) return 0;
    const auto byte = [&](std::size_t i) {
      return std::uint32_t{static_cast<unsigned char>(s[i])};
    };
    return static_cast<std::uint32_t>(s.size() & 0xFF) | byte(0) << 8 | byte(s.size() - 1) << 16 |
           byte(s.size() / 2) << 24;
  }
  constexpr std::size_t slotOf(std::uint32_t signature) const {
    return (signature * multiplier_) >> (32 - kSlotBits);
  }
  // Every key in a slot of its own under the current multiplier.
  constexpr bool fill() {
    for (std::uint8_t& s : slots_) s = kFree;
    for (std::size_t i = 0; i < N; ++i) {
      std::uint8_t& s = slots_[slotOf(signature(names_[i]))];
      if (s != kFree) return false;
      s = static_cast<std::uint8_t>(i);
    }
    return true;
  }

  std::string_view names_[N];
  std::uint8_t slots_[1 << kSlotBits] = {};
  std::uint32_t multiplier_ = 0;
};

template <std::size_t N>
KeySet(const char* const (&)[N]) -> KeySet<N>;

}  // namespace host::scene
