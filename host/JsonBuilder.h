// Makes a Document from a reader's values, in the order of the text, each container's size
// known as it opens, so that every value is written straight into its place. Objects get
// nlohmann's reading: members sorted by key in byte order, each key once with the value
// written last. Internal to the readers of host/JsonTree.h.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "host/JsonTree.h"

namespace host::json {

class Builder {
 public:
  // For a text of `textSize` bytes.
  explicit Builder(std::size_t textSize);

  // Each value takes its key, empty in an array. Keys and strings must be copies made by
  // keep(), which the document holds.
  void null(std::string_view key) { add(key, Type::Null); }
  void boolean(std::string_view key, bool b) { add(key, Type::Boolean).bool_ = b; }
  void integer(std::string_view key, std::int64_t i) { add(key, Type::Integer).integer_ = i; }
  void unsignedInteger(std::string_view key, std::uint64_t u) {
    add(key, Type::Unsigned).unsigned_ = u;
  }
  void real(std::string_view key, double d) { add(key, Type::Float).float_ = d; }
  void string(std::string_view key, std::string_view s);
  // `count` values follow, members of an object with their keys, then close().
  void open(std::string_view key, bool object, std::size_t count);
  void close();

  // Decoded, a string is never longer than it is written in the text: all of them fit in the
  // room made for the text's size.
  std::string_view keep(std::string_view s) {
    assert(used_ + s.size() <= room_);
    char* at = doc_.strings_.get() + used_;
    if (!s.empty()) std::memcpy(at, s.data(), s.size());
    used_ += s.size();
    return {at, s.size()};
  }

  // After the root value is complete.
  Document finish();

 private:
  struct Open {
    std::size_t container;  // its own place in doc_.values_
    std::size_t next;       // where its next value goes
  };

  Value& add(std::string_view key, Type type);

  Document doc_;
  std::size_t room_;        // in doc_.strings_
  std::size_t used_ = 0;    // of it
  std::vector<Open> open_;  // the containers around the next value, innermost last
};

}  // namespace host::json
