#include "host/json/JsonWriter.h"

#include <charconv>
#include <cmath>

// nlohmann/json's shortest form of a double (Grisu2 with its own rounding), the routine its
// dump() prints with: used alone, so that the driver's numbers stay what they were when it
// printed through that library. Another shortest-form routine (std::to_chars) picks a
// different last digit for some doubles.
#include <nlohmann/detail/conversions/to_chars.hpp>
#include <nlohmann/detail/macro_unscope.hpp>

namespace host::json {

namespace {

// What a lead byte announces: the length of its character and the range its second byte must
// fall in, which rules out overlong forms, surrogates and code points above U+10FFFF (the same
// rule as the save file's). Length 0: no character starts with this byte.
struct Lead {
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;
};

Lead leadOf(unsigned char c) {
  if (c < 0x80) return {1};
  if (c >= 0xC2 && c <= 0xDF) return {2};
  if (c == 0xE0) return {3, 0xA0, 0xBF};
  if (c == 0xED) return {3, 0x80, 0x9F};
  if (c >= 0xE1 && c <= 0xEF) return {3};
  if (c == 0xF0) return {4, 0x90, 0xBF};
  if (c == 0xF4) return {4, 0x80, 0x8F};
  if (c >= 0xF1 && c <= 0xF3) return {4};
  return {0};
}

// How many bytes at the start of `s` belong to the character its lead announces: all of them
// for a whole character, fewer for a broken one (the lead and the bytes that still fit, as one
// U+FFFD stands for them), at least one.
std::size_t characterBytes(std::string_view s, bool& whole) {
  const Lead a = leadOf(static_cast<unsigned char>(s[0]));
  std::size_t n = 1;
  for (; n < a.length && n < s.size(); ++n) {
    const auto b = static_cast<unsigned char>(s[n]);
    const bool fits = n == 1 ? b >= a.low && b <= a.high : (b & 0xC0) == 0x80;
    if (!fits) break;
  }
  whole = a.length != 0 && n == a.length;
  return n;
}

}  // namespace

void JsonWriter::open(char bracket) {
  beforeValue();
  out_ += bracket;
  empty_.push_back(true);
}

void JsonWriter::close(char bracket) {
  const bool empty = empty_.back();
  empty_.pop_back();
  if (!empty) newLine();
  out_ += bracket;
}

void JsonWriter::newLine() {
  if (style_ != JsonStyle::Indented) return;
  out_ += '\n';
  out_.append(indent_ * empty_.size(), ' ');
}

void JsonWriter::beforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (empty_.empty()) return;  // the value of the text
  if (!empty_.back()) out_ += ',';
  empty_.back() = false;
  newLine();
}

JsonWriter& JsonWriter::key(std::string_view name) {
  beforeValue();
  quoted(name);
  out_ += style_ == JsonStyle::Indented ? ": " : ":";
  afterKey_ = true;
  return *this;
}

void JsonWriter::integer(std::int64_t value) {
  beforeValue();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void JsonWriter::unsignedInteger(std::uint64_t value) {
  beforeValue();
  char digits[24];
  out_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void JsonWriter::number(double value) {
  beforeValue();
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  char digits[64];
  out_.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, value));
}

void JsonWriter::boolean(bool value) {
  beforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::null() {
  beforeValue();
  out_ += "null";
}

void JsonWriter::string(std::string_view value) {
  beforeValue();
  quoted(value);
}

void JsonWriter::quoted(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out_ += '"';
  while (!s.empty()) {
    const auto c = static_cast<unsigned char>(s[0]);
    std::size_t n = 1;
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (c < 0x20) {
          out_ += "\\u00";
          out_ += kHex[c >> 4];
          out_ += kHex[c & 0xF];
        } else {
          bool whole = false;
          n = characterBytes(s, whole);
          if (whole)
            out_.append(s.data(), n);
          else
            out_ += "\xEF\xBF\xBD";
        }
    }
    s.remove_prefix(n);
  }
  out_ += '"';
}

}  // namespace host::json
