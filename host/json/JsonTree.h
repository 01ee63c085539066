// A JSON value built in code and changed in place, for the programs that write a document
// rather than stream one (the scene generator): null, a boolean, a number, a string, an array,
// or an object whose members are kept in key order. It is written through the one writer
// (host/json/JsonWriter.h) and read from text through the one reader (host/json/Json.h).
//
// Built as nlohmann/json values are, which the generator used before: {a, b, c} is an array,
// and a list whose every element is a pair {"key", value} is an object; asking an absent
// member of an object, or of a null value, adds it. Numbers compare by value across their
// kinds, so 1 == 1.0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "host/json/JsonWriter.h"

namespace host::json {

class Json;

template <class T>
concept SignedInteger = std::is_integral_v<T> && std::is_signed_v<T>;
template <class T>
concept UnsignedInteger =
    std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>;
template <class T>
concept Number = std::is_arithmetic_v<T>;

class JsonTree {
 public:
  using Array = std::vector<JsonTree>;
  using Object = std::map<std::string, JsonTree, std::less<>>;

  JsonTree() = default;
  JsonTree(std::nullptr_t) {}
  JsonTree(bool b) : value_(b) {}
  template <SignedInteger T>
  JsonTree(T i) : value_(static_cast<std::int64_t>(i)) {}
  template <UnsignedInteger T>
  JsonTree(T u) : value_(static_cast<std::uint64_t>(u)) {}
  JsonTree(double d) : value_(d) {}
  JsonTree(float f) : value_(static_cast<double>(f)) {}
  JsonTree(const char* s) : value_(std::string(s)) {}
  JsonTree(std::string s) : value_(std::move(s)) {}
  JsonTree(std::string_view s) : value_(std::string(s)) {}
  // An object when every element is a pair whose first is a string (an empty list too), else
  // an array.
  JsonTree(std::initializer_list<JsonTree> list);
  // A list of numbers of one type, {1, 2} or a rectangle's floats, as an array. (Only numbers:
  // a list of strings may be a pair, as above.)
  template <Number T>
  JsonTree(std::initializer_list<T> list) : value_(Array(list.begin(), list.end())) {}

  static JsonTree array(std::initializer_list<JsonTree> elements = {});
  static JsonTree object();
  // Text as the reader takes it (throws JsonError), numbers of the kinds it read.
  static JsonTree parse(std::string_view text);
  static JsonTree from(const Json& value);

  bool isNull() const { return value_.index() == kNull; }
  bool isBoolean() const { return value_.index() == kBoolean; }
  bool isNumber() const { return isInteger() || isFloat(); }
  bool isInteger() const { return value_.index() == kInteger || value_.index() == kUnsigned; }
  bool isFloat() const { return value_.index() == kFloat; }
  bool isString() const { return value_.index() == kString; }
  bool isArray() const { return value_.index() == kArray; }
  bool isObject() const { return value_.index() == kObject; }

  bool boolean() const { return std::get<bool>(value_); }
  // Any number as a double; an integer as a signed number.
  double number() const;
  std::int64_t integer() const;
  const std::string& string() const { return std::get<std::string>(value_); }

  // Elements of an array or members of an object; 0 for any other value.
  std::size_t size() const;
  bool empty() const { return size() == 0; }

  // ---- arrays ----
  Array& elements() { return std::get<Array>(value_); }
  const Array& elements() const { return std::get<Array>(value_); }
  // Appends, a null value becoming an array first.
  void push_back(JsonTree element);
  JsonTree& operator[](std::size_t i) { return elements()[i]; }
  const JsonTree& operator[](std::size_t i) const { return elements()[i]; }

  // ---- objects ----
  Object& members() { return std::get<Object>(value_); }
  const Object& members() const { return std::get<Object>(value_); }
  // The member `key`, added as null when absent, a null value becoming an object first.
  JsonTree& operator[](std::string_view key);
  // The member `key`, or nullptr (also when this is not an object).
  JsonTree* find(std::string_view key);
  const JsonTree* find(std::string_view key) const;
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  void erase(std::string_view key);

  void write(JsonWriter& out) const;
  // Compact, or indented by `indent` spaces a level.
  std::string dump() const;
  std::string dump(unsigned indent) const;

  friend bool operator==(const JsonTree& a, const JsonTree& b);

 private:
  enum Kind : std::size_t {
    kNull,
    kBoolean,
    kInteger,
    kUnsigned,
    kFloat,
    kString,
    kArray,
    kObject
  };
  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Array,
               Object>
      value_;
};

}  // namespace host::json
