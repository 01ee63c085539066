/*
 * Keeps a JSON value as a variant and converts it both ways: parse() runs the reader and from()
 * copies its result into a tree, while dump() gives write() a fresh JsonWriter to walk the tree
 * with. Kinds are told apart by value_.index(), so the Kind enumerators must stay in the order of
 * the variant's alternatives. std::get on a kind the value does not hold throws
 * std::bad_variant_access; only a null turns into an array or object on demand.
 */
#include "host/json/JsonTree.h"

#include <algorithm>

#include "host/json/Json.h"

namespace host::json {

JsonTree::JsonTree(std::initializer_list<JsonTree> list) {
  const bool pairs = std::all_of(list.begin(), list.end(), [](const JsonTree& e) {
    // The size test comes before e[0], which is not bounds-checked.
    return e.isArray() && e.size() == 2 && e[0].isString();
  });
  if (!pairs) {
    value_ = Array(list.begin(), list.end());
    return;
  }
  Object object;
  // The first of a key given twice stays, as std::map's insertion keeps it.
  for (const JsonTree& pair : list) object.emplace(pair[0].string(), pair[1]);
  value_ = std::move(object);
}

// Skips the constructor's pair test: a list holding the one pair ["a",1] stays [["a",1]], where
// the constructor would make {"a":1}.
JsonTree JsonTree::array(std::initializer_list<JsonTree> elements) {
  JsonTree t;
  t.value_ = Array(elements.begin(), elements.end());
  return t;
}

JsonTree JsonTree::object() {
  JsonTree t;
  t.value_ = Object();
  return t;
}

JsonTree JsonTree::parse(std::string_view text) {
  // The parsed document is a temporary that lives until from() has returned; the tree keeps its
  // own strings.
  return from(parseJson(text).root());
}

JsonTree JsonTree::from(const Json& value) {
  switch (value.type()) {
    case JsonType::Null:
      // Empty braces pick the default constructor, hence null, not the empty list that makes an
      // object.
      return {};
    case JsonType::Boolean:
      return value.boolean();
    case JsonType::Integer:
      return value.integer();
    case JsonType::Unsigned:
      return value.unsignedInteger();
    case JsonType::Float:
      return value.number();
    case JsonType::String:
      return value.text();
    case JsonType::Array: {
      JsonTree t = array();
      for (const Json& e : value) t.elements().push_back(from(e));
      return t;
    }
    case JsonType::Object: {
      JsonTree t = object();
      // emplace leaves an existing key alone, so the first of a repeated key stays here too.
      for (const Json& m : value) t.members().emplace(std::string(m.key()), from(m));
      return t;
    }
  }
  return {};
}

double JsonTree::number() const {
  switch (value_.index()) {
    case kInteger:
      return static_cast<double>(std::get<std::int64_t>(value_));
    case kUnsigned:
      return static_cast<double>(std::get<std::uint64_t>(value_));
    default:
      return std::get<double>(value_);
  }
}

std::int64_t JsonTree::integer() const {
  // An unsigned value above the signed range wraps: 18446744073709551615 gives -1. A float throws.
  return value_.index() == kUnsigned ? static_cast<std::int64_t>(std::get<std::uint64_t>(value_))
                                     : std::get<std::int64_t>(value_);
}

std::size_t JsonTree::size() const {
  if (isArray()) return elements().size();
  if (isObject()) return members().size();
  return 0;
}

void JsonTree::push_back(JsonTree element) {
  if (isNull()) value_ = Array();
  elements().push_back(std::move(element));
}

JsonTree& JsonTree::operator[](std::string_view key) {
  if (isNull()) value_ = Object();
  Object& m = members();
  const auto it = m.find(key);
  // A std::string is made only for an absent key, as the map's std::less<> looks up a string_view
  // directly.
  return it != m.end() ? it->second : m.emplace(std::string(key), JsonTree()).first->second;
}

JsonTree* JsonTree::find(std::string_view key) {
  if (!isObject()) return nullptr;
  const auto it = members().find(key);
  return it == members().end() ? nullptr : &it->second;
}

const JsonTree* JsonTree::find(std::string_view key) const {
  // The cast holds only as long as the other find() changes nothing.
  return const_cast<JsonTree*>(this)->find(key);
}

void JsonTree::erase(std::string_view key) {
  if (!isObject()) return;
  if (const auto it = members().find(key); it != members().end()) members().erase(it);
}

void JsonTree::write(JsonWriter& out) const {
  switch (value_.index()) {
    case kNull:
      return out.null();
    case kBoolean:
      return out.boolean(std::get<bool>(value_));
    case kInteger:
      return out.integer(std::get<std::int64_t>(value_));
    case kUnsigned:
      return out.unsignedInteger(std::get<std::uint64_t>(value_));
    case kFloat:
      return out.number(std::get<double>(value_));
    case kString:
      return out.string(std::get<std::string>(value_));
    case kArray:
      out.openArray();
      for (const JsonTree& e : elements()) e.write(out);
      return out.closeArray();
    default:
      out.openObject();
      // key() writes the key and returns the writer, which then puts no comma before the value.
      for (const auto& [key, value] : members()) value.write(out.key(key));
      return out.closeObject();
  }
}

std::string JsonTree::dump() const {
  JsonWriter out;
  write(out);
  return out.take();
}

std::string JsonTree::dump(unsigned indent) const {
  JsonWriter out(JsonStyle::Indented, indent);
  write(out);
  return out.take();
}

bool operator==(const JsonTree& a, const JsonTree& b) {
  if (a.isNumber() && b.isNumber()) {
    if (a.isFloat() || b.isFloat()) return a.number() == b.number();
    if (a.value_.index() == b.value_.index()) return a.value_ == b.value_;
    // A signed and an unsigned integer: equal when the signed one is not negative.
    const JsonTree& s = a.value_.index() == JsonTree::kInteger ? a : b;
    const JsonTree& u = a.value_.index() == JsonTree::kInteger ? b : a;
    // Without the sign test, -1 would cast to 18446744073709551615 and equal it.
    return s.integer() >= 0 &&
           static_cast<std::uint64_t>(s.integer()) == std::get<std::uint64_t>(u.value_);
  }
  // Different kinds are unequal; arrays and objects compare their elements through this operator
  // again, so [1] equals [1.0].
  return a.value_ == b.value_;
}

}  // namespace host::json
