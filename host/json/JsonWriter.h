// The one JSON writer of the programs: the save record (the save tool, the game's record), the
// driver's lines, the generated scene (through host/json/JsonTree.h). Values one after
// another, in objects and arrays, compact or indented as nlohmann/json's dump(n) indents, and
// written as that library writes them, so that what the programs printed before they used this
// writer they print still, byte for byte: text escaped
// (quote, backslash and control characters; UTF-8 as it is, bytes that are not UTF-8 as
// U+FFFD, so the output is always valid JSON) and doubles in the shortest form that reads back
// the same, by the library's own routine (host/json/JsonWriter.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::json {

enum class JsonStyle {
  Compact,   // {"a":1,"b":[null]}
  Indented,  // a member or element a line, indented a level deeper, "key": value
};

class JsonWriter {
 public:
  // `indent`: the spaces of a level, when indented.
  explicit JsonWriter(JsonStyle style = JsonStyle::Compact, unsigned indent = 2)
      : style_(style), indent_(indent) {}

  void openObject() { open('{'); }
  void closeObject() { close('}'); }
  void openArray() { open('['); }
  void closeArray() { close(']'); }

  // A member of the open object: its key, then its value.
  JsonWriter& key(std::string_view name);
  void integer(std::int64_t value);
  void unsignedInteger(std::uint64_t value);
  // A number that is not finite is written null, as JSON has no such number.
  void number(double value);
  void boolean(bool value);
  void null();
  void string(std::string_view value);

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void open(char bracket);
  void close(char bracket);
  // Before a value: the comma and the line of an element; nothing after a key.
  void beforeValue();
  void newLine();
  void quoted(std::string_view s);

  JsonStyle style_;
  unsigned indent_;
  std::string out_;
  // One a level: whether the open container has nothing in it yet.
  std::vector<bool> empty_;
  bool afterKey_ = false;
};

}  // namespace host::json
