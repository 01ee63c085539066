// A JSON document held as one flat array of values, for reading scene files quickly: no
// allocation per value, read by simdjson. It takes the same documents as nlohmann::json and
// gives each value the same reading, so that a scene reads as it always has, and nlohmann,
// parsing a refused text again, can say where it goes wrong:
//   - an object's members are sorted by key in byte order, each key once, holding the value
//     written last for a key written more than once;
//   - an integer without a fraction or an exponent is unsigned when it has no sign and fits
//     64 bits, signed when it is negative and fits, and a float otherwise;
//   - a NUL byte after the value ends the text, whatever follows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace host::json {

enum class Type : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

class Value {
 public:
  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBoolean() const { return type_ == Type::Boolean; }
  bool isNumber() const { return isInteger() || type_ == Type::Float; }
  bool isInteger() const { return type_ == Type::Integer || type_ == Type::Unsigned; }
  bool isUnsigned() const { return type_ == Type::Unsigned; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }
  // "null", "boolean", "number", "string", "array" or "object", as messages name types.
  std::string_view typeName() const;

  bool boolean() const { return bool_; }
  // An integer as a signed or an unsigned number; an unsigned one above INT64_MAX wraps.
  std::int64_t integer() const;
  std::uint64_t unsignedInteger() const { return unsigned_; }
  // Any number as a double.
  double number() const;
  std::string_view text() const { return {string_, size_}; }

  // Arrays and objects: the elements, or the members in key order. Other values have none.
  std::size_t size() const { return isArray() || isObject() ? size_ : 0; }
  const Value& operator[](std::size_t i) const { return children_[i]; }
  const Value* begin() const { return isArray() || isObject() ? children_ : nullptr; }
  const Value* end() const { return isArray() || isObject() ? children_ + size_ : nullptr; }
  // A member's key.
  std::string_view key() const { return key_; }
  // The member `name` of an object, or nullptr.
  const Value* find(std::string_view name) const;

 private:
  friend class Builder;

  std::string_view key_;
  union {
    std::uint64_t unsigned_ = 0;
    bool bool_;
    std::int64_t integer_;
    double float_;
    const char* string_;
    const Value* children_;
    std::size_t first_;  // while parsing: where the children start in Document::values_
  };
  std::size_t size_ = 0;  // a string's length, or the number of children
  Type type_ = Type::Null;
};

// The values of one parsed document, which holds their strings itself.
class Document {
 public:
  const Value& root() const { return values_.front(); }

 private:
  friend class Builder;

  std::vector<Value> values_;        // the root, then each container's values side by side
  std::unique_ptr<char[]> strings_;  // the keys and strings, decoded, side by side
};

// nullopt for anything that nlohmann::json would refuse to parse; the caller asks nlohmann
// where the fault lies, only then.
std::optional<Document> parse(std::string_view text);

}  // namespace host::json
