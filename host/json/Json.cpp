#include "host/json/Json.h"

#include "host/json/Text.h"

#include <algorithm>
#include <cstring>

namespace host::json {

std::string_view Json::typeName() const {
  switch (type_) {
    case JsonType::Null:
      return "null";
    case JsonType::Boolean:
      return "boolean";
    case JsonType::Integer:
    case JsonType::Unsigned:
    case JsonType::Float:
      return "number";
    case JsonType::String:
      return "string";
    case JsonType::Array:
      return "array";
    case JsonType::Object:
      return "object";
  }
  return "unknown";
}

const Json& Json::operator[](std::size_t i) const {
  Iterator it = begin();
  while (i-- > 0) ++it;
  return *it;
}

const Json* Json::find(std::string_view name) const {
  if (type_ != JsonType::Object) return nullptr;
  for (const Json& m : *this)
    if (sameText(m.key(), name)) return &m;
  return nullptr;
}

TextPosition locate(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, std::min(offset, text.size()));
  const std::size_t lineBreak = before.rfind('\n');
  const std::string_view line = lineBreak == before.npos ? before : before.substr(lineBreak + 1);
  TextPosition p;
  p.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  p.column = 1 + static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
               return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
             }));
  return p;
}

}  // namespace host::json
