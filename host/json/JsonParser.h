// The reader behind parseJson (host/json/Json.h): one pass over the text, no recursion (a
// stack of open containers instead), each value written once, in document order, and each
// container told its size and span when it closes. Strings without escapes stay where they are
// written; numbers are read exactly. The common forms of tokens are read inline by the loop
// (JsonParser.cpp) with the scanning of host/json/JsonScan.h; what is rarer goes out of line:
// strings with escapes or multi-byte characters (JsonStrings.cpp) and numbers that take more than
// one exact operation (JsonNumbers.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/json/Json.h"

namespace host::json {

class JsonParser {
 public:
  JsonParser(std::string_view text, const JsonOptions& options)
      : text_(text), end_(text.data() + text.size()), options_(options) {}

  JsonDocument run();

 private:
  struct Open {
    std::size_t at;           // the container in the document
    std::uint32_t count = 0;  // its values so far
    bool object;
  };

  // ---- JsonParser.cpp: the loop, containers and keys ----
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
  // Each of these reads from `p` and leaves it after what it read. Whitespace is looked for
  // only where what is expected is not found: compact text pays nothing for it.
  // A value: true when it opens a container whose first value follows, false when it is
  // complete (a scalar, or a container that closed at once).
  bool value(const char*& p);
  bool open(const char*& p, bool object);
  // After a value: separators and closing brackets up to the next value (true), or to the
  // end of the text (false).
  bool next(const char*& p);
  // Where the next value of the innermost container starts: after its key, in an object.
  void member(const char*& p, bool object);
  void key(const char*& p);
  void string(const char*& p, const char*& data, std::uint32_t& length, bool& control);
  void literal(const char*& p, std::string_view word, JsonType type, bool value);
  void number(const char*& p);
  // Inlined: once per value, and a call would spill what is being read around it.
  [[gnu::always_inline]] Json& push(JsonType type) {
    ++open_.back().count;
    Json& v = doc_.values_.emplace_back();
    v.type_ = type;
    v.key_ = key_;
    v.keyLength_ = keyLength_;
    v.offset_ = offset_;
    return v;
  }
  void close();
  void checkKeys(const Json& object);
  void checkManyKeys(const Json& object);
  [[noreturn]] void duplicate(const Json& first, const Json& again) const;

  // ---- JsonStrings.cpp ----
  // The string whose opening quote is at `p`, whose plain run ends at `stop`.
  void generalString(const char*& p, const char* stop, const char*& data, std::uint32_t& length,
                     bool& control);
  // A string with escapes, decoded into the document's buffer, from the backslash at `from`;
  // `plain` is the part before it. Leaves `p` after the closing quote.
  const char* decode(const char*& p, const char* from, std::string_view plain, bool& control);
  // The escape at `p` (its backslash), written to `out`; returns what follows it. `open` is
  // the string's opening quote.
  const char* escape(const char* p, const char* open, char*& out, bool& control);
  std::uint32_t hex4(const char* at) const;

  // ---- JsonNumbers.cpp ----
  // Any number, from its first character at `p`.
  void generalNumber(const char*& p);
  // The number whose digits (after any sign) are [digits, stop), read by the standard
  // library; `token` is where the number starts, for a message.
  double libraryNumber(const char* token, const char* digits, const char* stop) const;
  // An integer token that fits 64 bits as such; false when it does not.
  bool pushInteger(bool negative, std::uint64_t magnitude);
  [[noreturn]] void beyondDouble(const char* start, const char* stop) const;

  std::string_view text_;
  const char* const end_;
  const JsonOptions options_;
  std::vector<Open> open_;           // innermost last
  std::vector<const Json*> sorted_;  // scratch, for the keys of large objects
  // The key and place of the next value.
  const char* key_ = nullptr;
  std::uint32_t keyLength_ = 0;
  std::uint32_t offset_ = 0;
  JsonDocument doc_;
  char* decoded_ = nullptr;  // the next free byte of doc_.strings_
};

}  // namespace host::json
