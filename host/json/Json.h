// A JSON document held as one flat array of values, read in one pass by our own reader
// (host/json/JsonParser.h). What it takes is RFC 8259 JSON with these rules, which
// docs/scene-format.md states for authors:
//   - the text is UTF-8 (a byte order mark at its start is skipped); strings must hold valid
//     UTF-8, with control characters escaped, and may not hold U+0000, written or escaped;
//     an escaped surrogate must be one half of a pair;
//   - whitespace is space, tab, line feed and carriage return; nothing may follow the value,
//     a NUL byte included;
//   - arrays and objects nest at most kMaxJsonDepth deep;
//   - an object may not hold one key twice;
//   - an integer without a fraction or an exponent is unsigned when it has no sign and fits
//     64 bits, signed when it is negative and fits, and a float otherwise; a number beyond
//     the range of a double is refused, one too small for it reads as 0.
// Objects keep their members in the order written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host::json {

inline constexpr std::size_t kMaxJsonDepth = 100;

enum class JsonType : std::uint8_t {
  Null,
  Boolean,
  Integer,
  Unsigned,
  Float,
  String,
  Array,
  Object
};

// A value of a document. The values of a document lie in document order, each container
// followed by everything inside it, so that a container's children are walked from the one
// after it, each the next sibling of the one before.
class Json {
 public:
  class Iterator {
   public:
    explicit Iterator(const Json* at) : at_(at) {}
    const Json& operator*() const { return *at_; }
    const Json* operator->() const { return at_; }
    Iterator& operator++() {
      at_ += at_->span();
      return *this;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    const Json* at_;
  };

  JsonType type() const { return type_; }
  bool isNull() const { return type_ == JsonType::Null; }
  bool isBoolean() const { return type_ == JsonType::Boolean; }
  bool isNumber() const { return isInteger() || type_ == JsonType::Float; }
  bool isInteger() const { return type_ == JsonType::Integer || type_ == JsonType::Unsigned; }
  bool isUnsigned() const { return type_ == JsonType::Unsigned; }
  bool isString() const { return type_ == JsonType::String; }
  bool isArray() const { return type_ == JsonType::Array; }
  bool isObject() const { return type_ == JsonType::Object; }
  // "null", "boolean", "number", "string", "array" or "object", as messages name types.
  std::string_view typeName() const;

  bool boolean() const { return bool_; }
  // An integer as a signed or an unsigned number; an unsigned one above INT64_MAX wraps.
  std::int64_t integer() const {
    return type_ == JsonType::Unsigned ? static_cast<std::int64_t>(unsigned_) : integer_;
  }
  std::uint64_t unsignedInteger() const { return unsigned_; }
  // Any number as a double.
  double number() const {
    return type_ == JsonType::Float     ? float_
           : type_ == JsonType::Integer ? static_cast<double>(integer_)
                                        : static_cast<double>(unsigned_);
  }
  std::string_view text() const { return {string_, size_}; }
  // Whether a string holds a control character or DEL, which a name may not: the reader
  // notes it while it scans, so that a name is checked without a second look at its bytes.
  bool hasControl() const { return control_; }

  // Arrays and objects: the elements, or the members as written. Other values have none.
  std::size_t size() const { return isContainer() ? size_ : 0; }
  Iterator begin() const { return Iterator(isContainer() ? this + 1 : this); }
  Iterator end() const { return Iterator(isContainer() ? this + span_ : this); }
  // Element or member `i`, found by walking the ones before it: meant for short arrays.
  const Json& operator[](std::size_t i) const;
  // A member's key; empty for an element of an array.
  std::string_view key() const { return {key_, keyLength_}; }
  // The member `name` of an object, or nullptr. A linear search: objects of a scene are small,
  // and the loader walks the large ones instead.
  const Json* find(std::string_view name) const;

  // Where the value is written, as a byte offset into the text: of its key for a member of an
  // object, else of the value itself. For messages (see locate()).
  std::size_t offset() const { return offset_; }

 private:
  friend class JsonParser;

  bool isContainer() const { return type_ == JsonType::Array || type_ == JsonType::Object; }
  // How many values it takes in the document: itself and everything inside it.
  std::size_t span() const { return isContainer() ? span_ : 1; }

  const char* key_ = nullptr;
  std::uint32_t keyLength_ = 0;
  std::uint32_t offset_ = 0;
  union {
    std::uint64_t unsigned_ = 0;
    bool bool_;
    std::int64_t integer_;
    double float_;
    const char* string_;
    std::uint32_t span_;  // containers
  };
  std::uint32_t size_ = 0;  // a string's length, or the number of children
  JsonType type_ = JsonType::Null;
  bool control_ = false;
};

// The values of one parsed document, in document order. Strings written without escapes are
// views of the text, which must outlive the document; the others are decoded into the
// document's own buffer.
class JsonDocument {
 public:
  const Json& root() const { return values_.front(); }

 private:
  friend class JsonParser;

  std::vector<Json> values_;
  std::unique_ptr<char[]> strings_;  // strings that held escapes, decoded
};

// A text that is not JSON as above: where it goes wrong (a byte offset) and how.
class JsonError : public std::runtime_error {
 public:
  JsonError(std::size_t offset, const std::string& message)
      : std::runtime_error(message), offset_(offset) {}
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

// Throws JsonError. Texts of 4 GiB or more are refused: offsets are kept in 32 bits.
JsonDocument parseJson(std::string_view text);

// What a caller may let through beyond the rules above.
struct JsonOptions {
  // U+0000 in strings, written as the escape \u0000 (a raw NUL stays refused): for texts whose
  // strings are data handed on by length, such as a save record's codes, never names.
  bool nulInStrings = false;
};
JsonDocument parseJson(std::string_view text, const JsonOptions& options);

// The line and column, both from 1, of a byte offset of `text`. Columns count characters, as
// editors show them: UTF-8 continuation bytes do not count.
struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 1;
};
TextPosition locate(std::string_view text, std::size_t offset);

}  // namespace host::json
