// The reader behind parseJson (host/scene/Json.h): one pass over the text, no recursion (a
// stack of open containers instead), each container's values moved side by side into the
// document as it closes. Strings without escapes stay where they are written; numbers are
// read exactly. Its work is split by what it reads: containers, keys and the messages of
// faults (JsonParser.cpp), strings (JsonStrings.cpp), numbers and literals (JsonNumbers.cpp).
// Internal to the scene loader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/Json.h"

namespace host::scene {

class JsonParser {
 public:
  explicit JsonParser(std::string_view text)
      : text_(text), p_(text.data()), end_(text.data() + text.size()) {}

  JsonDocument run();

 private:
  struct Open {
    std::size_t first;  // its first value in stack_
    const char* key;    // its own key, if it is a member
    std::uint32_t keyLength;
    std::uint32_t offset;
    bool object;
  };

  // ---- JsonParser.cpp ----
  // The message starts with the path of the innermost open container, if any.
  [[noreturn]] void fail(const char* at, const std::string& message) const;
  // "objects[3].label", "fields[\"two words\"]": the open containers, the last few of a deep
  // nesting.
  std::string path() const;
  // "unexpected "x"", a whole character, or "unexpected end of the text".
  std::string unexpected(const char* at) const;
  std::uint32_t offsetOf(const char* at) const {
    return static_cast<std::uint32_t>(at - text_.data());
  }
  void skipSpace() {
    const char* p = p_;
    while (p != end_ && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    p_ = p;
  }
  // The next value opens a container (false) or is a scalar, now on the stack (true).
  bool startValue();
  // After an opening bracket: the container closes at once (true) or its first value follows.
  bool open(bool object);
  // After a comma: where the next value of the innermost container starts.
  void next(bool object);
  Json& push(JsonType type) {
    Json& v = stack_.emplace_back();
    v.type_ = type;
    v.key_ = key_;
    v.keyLength_ = keyLength_;
    v.offset_ = offset_;
    return v;
  }
  void key();
  void close();
  void checkKeys(const Json* members, std::size_t count);
  void checkManyKeys(const Json* members, std::size_t count);
  [[noreturn]] void duplicate(const Json& first, const Json& again) const;
  JsonDocument finish();

  // ---- JsonStrings.cpp ----
  // Reads the string at p_ (its opening quote) and leaves p_ after its closing quote.
  void string(const char*& data, std::uint32_t& length, bool& control);
  // A string with escapes, decoded into the document's buffer, from the backslash at `from`
  // after the plain start of the string.
  const char* decode(const char* from, std::string_view plain, bool& control);
  // The escape at `p` (its backslash), written to `out`; returns what follows it.
  const char* escape(const char* p, char*& out, bool& control);
  std::uint32_t hex4(const char* at) const;

  // ---- JsonNumbers.cpp ----
  void literal(std::string_view word, JsonType type, bool value);
  void number();
  // An integer token that fits 64 bits as such; false when it does not.
  bool pushInteger(bool negative, std::uint64_t magnitude);
  [[noreturn]] void beyondDouble(const char* start, const char* stop) const;

  std::string_view text_;
  const char* p_;
  const char* end_;
  std::vector<Json> stack_;  // the values of the open containers, innermost last
  std::vector<Open> open_;
  std::vector<const Json*> sorted_;  // scratch, for the keys of large objects
  // The key and place of the next value.
  const char* key_ = nullptr;
  std::uint32_t keyLength_ = 0;
  std::uint32_t offset_ = 0;
  JsonDocument doc_;
  char* decoded_ = nullptr;  // the next free byte of doc_.strings_
};

// Length of the well-formed UTF-8 sequence of two to four bytes at `p`, or 0.
std::size_t utf8Length(const char* p, const char* end);

}  // namespace host::scene
