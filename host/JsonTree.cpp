/*
 * Reads JSON values by their type tag and turns a byte offset into a line and column. The payloads
 * share one union, so the number readers go by the tag to pick the member, and callers check the
 * type before asking for a number.
 */
#include "host/JsonTree.h"

#include <algorithm>
#include <cstring>

namespace host::json {

std::string_view Value::typeName() const {
  switch (type_) {
    case Type::Null:
      return "null";
    case Type::Boolean:
      return "boolean";
    case Type::Integer:
    case Type::Unsigned:
    case Type::Float:
      return "number";
    case Type::String:
      return "string";
    case Type::Array:
      return "array";
    case Type::Object:
      return "object";
  }
  return "unknown";
}

std::int64_t Value::integer() const {
  return type_ == Type::Unsigned ? static_cast<std::int64_t>(unsigned_) : integer_;
}

double Value::number() const {
  switch (type_) {
    case Type::Integer:
      return static_cast<double>(integer_);
    case Type::Unsigned:
      return static_cast<double>(unsigned_);
    default:
      return float_;
  }
}

// Keys are unique, so the first match is the only one.
const Value* Value::find(std::string_view name) const {
  if (type_ != Type::Object) return nullptr;
  // Each member is looked for by a name that is mostly absent: lengths first rule out nearly
  // all of them.
  for (const Value& m : *this)
    if (m.keyLength_ == name.size() && std::memcmp(m.key_, name.data(), name.size()) == 0)
      return &m;
  return nullptr;
}

Position locate(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, std::min(offset, text.size()));
  const std::size_t lineBreak = before.rfind('\n');
  const std::string_view line = lineBreak == before.npos ? before : before.substr(lineBreak + 1);
  Position p;
  p.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  // Skips UTF-8 continuation bytes, so ñ, two bytes long, counts once.
  p.column = 1 + static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
               return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
             }));
  return p;
}

}  // namespace host::json
