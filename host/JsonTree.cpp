#include "host/JsonTree.h"

#include <algorithm>
#include <cstring>

#include "host/JsonReaders.h"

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

const Value* Value::find(std::string_view name) const {
  if (type_ != Type::Object) return nullptr;
  // Most objects of a scene have a handful of members, each looked for by a name that is
  // mostly absent: comparing lengths first rules out nearly all of them.
  if (size_ <= 16) {
    for (const Value& m : *this)
      if (m.key_.size() == name.size() && std::memcmp(m.key_.data(), name.data(), name.size()) == 0)
        return &m;
    return nullptr;
  }
  const Value* it =
      std::lower_bound(begin(), end(), name,
                       [](const Value& member, std::string_view n) { return member.key_ < n; });
  return it != end() && it->key_ == name ? it : nullptr;
}

std::optional<Document> parse(std::string_view text) {
  if (std::optional<Document> doc = readWithSimdjson(text)) return doc;
  return readWithNlohmann(text);
}

}  // namespace host::json
