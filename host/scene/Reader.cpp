/*
 * Turns a fault into the single line a user reads and throws it as SceneError. The typed reads
 * check a value and, when it is wrong, phrase the fault themselves or through a small helper; both
 * ways end in Reader::fail, which adds the file, the entry, the key and the position. Malformed
 * JSON gets its line in readDocument, before there is a value to point at.
 */
#include "host/scene/Reader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "host/Failure.h"
#include "host/scene/Limits.h"

namespace host::scene {

std::string Source::place(const Json& value) const {
  const TextPosition p = locate(text, value.offset());
  return " (line " + std::to_string(p.line) + ", column " + std::to_string(p.column) + ")";
}

JsonDocument readDocument(const Source& source) {
  // Checked before parsing, so an oversized text costs no parse and each offset fits the 32 bits
  // the parser casts it to.
  if (source.text.size() > kMaxSceneBytes)
    throw SceneError(source.file + ": the file holds " + std::to_string(source.text.size()) +
                     " bytes, more than a scene may (" + std::to_string(kMaxSceneBytes) + ")");
  try {
    return parseJson(source.text);
  } catch (const JsonError& e) {
    const TextPosition p = locate(source.text, e.offset());
    throw SceneError(source.file + ": line " + std::to_string(p.line) + ", column " +
                     std::to_string(p.column) + ": " + e.what());
  }
}

std::string dumpNumber(const Json& value) {
  switch (value.type()) {
    // Integers skip the double, which would round 18446744073709551615 to 1.8446744073709552e+19.
    case JsonType::Integer:
      return std::to_string(value.integer());
    case JsonType::Unsigned:
      return std::to_string(value.unsignedInteger());
    default:
      return dumpNumber(value.number());
  }
}

std::string dumpNumber(double value) {
  char text[32];
  // Without this branch 4000 would come out as 4e+03. Below 1e15 a double holds each whole number
  // exactly and the text fits the buffer.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  // The shortest form that reads back as the same double.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    // 0.25 stops at two digits; 17 are enough for any finite double.
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

void Reader::fail(const Json& at, const Key& key, std::string_view message) const {
  std::string line = source_->file + ": ";
  if (list_ != nullptr) {
    line += element(list_, index_);
    if (name_) line += " " + echo(*name_);
    line += ": ";
  }
  if (const std::string k = key.str(); !k.empty()) line += k + ": ";
  line += message;
  line += source_->place(at);
  throw SceneError(line);
}

void Reader::wrongType(const Json& value, const Key& key, std::string_view expected) const {
  fail(value, key, "expected " + std::string(expected) + ", got " + std::string(value.typeName()));
}

void Reader::unknownKey(const Json& member, const Key& key, const std::string_view* known,
                        std::size_t count) const {
  std::string list;
  for (std::size_t i = 0; i < count; ++i)
    list += (list.empty() ? "" : ", ") + std::string(known[i]);
  // The position is that of the member itself, not of its object. `key` must still have room for
  // one member, or Key::member throws a logic_error.
  fail(member, key.member(member.key()), "unknown key (known keys: " + list + ")");
}

void Reader::tooLong(const Json& value, const Key& key) const {
  fail(value, key,
       "string of " + std::to_string(value.text().size()) + " bytes, more than a scene allows (" +
           std::to_string(kMaxStringBytes) + ")");
}

void Reader::controlInName(const Json& value, const Key& key) const {
  fail(value, key, "the name " + echo(value.text()) + " holds a control character");
}

void Reader::badNumber(const Json& value, const Key& key) const {
  if (!value.isNumber()) wrongType(value, key, "a number");
  // asFloat refuses a number only when it lies beyond the float range, so that is the one cause
  // left here.
  fail(value, key, "number " + dumpNumber(value) + " is too large");
}

float Reader::number(const Json& value, const Key& key, float lo, float hi) const {
  const float v = number(value, key);
  // Both bounds are allowed. NaN cannot slip past these comparisons, as the read above has refused
  // it.
  if (v < lo || v > hi)
    fail(value, key, "must be from " + dumpNumber(lo) + " to " + dumpNumber(hi));
  return v;
}

Color Reader::color(const Json& value, const Key& key) const {
  if (!value.isArray()) wrongType(value, key, "an array [r, g, b, a]");
  if (value.size() != 4)
    fail(value, key, "expected 4 numbers [r, g, b, a], got " + std::to_string(value.size()));
  float c[4];
  std::size_t i = 0;
  // The key of a component is put into words only when it is at fault.
  for (const Json& component : value) {
    if (!asFloat(component, c[i])) badNumber(component, key.at(i));
    if (c[i] < 0 || c[i] > 1) fail(component, key.at(i), "must be from 0 to 1");
    ++i;
  }
  return {c[0], c[1], c[2], c[3]};
}

}  // namespace host::scene
