// UTF-8 read one character at a time. A byte that does not start a well-formed sequence
// (cut, overlong, a surrogate, past U+10FFFF) reads as U+FFFD and takes one byte, so any
// string lays out and none is read past its end.
#pragma once

#include <cstddef>
#include <string_view>

namespace draw {

struct Decoded {
  char32_t code;
  std::size_t length;  // bytes taken, at least 1
};

// The character at `at`, which must be below text.size().
Decoded decodeUtf8(std::string_view text, std::size_t at);

}  // namespace draw
