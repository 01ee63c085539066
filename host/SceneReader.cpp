#include "host/SceneReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "host/Failure.h"

namespace host::scene {

namespace {

// Records where nlohmann's parser gives up. Runs only after a failed parse, to say where:
// through SAX nlohmann reports the position of every fault, a number too large for a double
// included, while its exceptions carry it for syntax errors only.
class FaultPosition : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::size_t position = 0;
  std::string message;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t at, const std::string&,
                   const nlohmann::json::exception& fault) override {
    position = at;
    message = fault.what();
    return false;
  }
};

// nlohmann's text, "[json.exception.parse_error.101] parse error at line 1, column 5: syntax
// error while parsing array - unexpected end of input; expected ']'", without what the
// message line already says: "syntax error: unexpected end of input; expected ']'".
std::string describeFault(std::string text) {
  if (auto end = text.find("] "); text.starts_with("[json.exception.") && end != text.npos)
    text.erase(0, end + 2);
  if (text.starts_with("parse error"))
    if (auto colon = text.find(": "); colon != text.npos) text.erase(0, colon + 2);
  if (text.starts_with("syntax error while parsing "))
    if (auto dash = text.find(" - "); dash != text.npos)
      text = "syntax error: " + text.substr(dash + 3);
  return text;
}

}  // namespace

json::Document parseJson(std::string_view text, const std::string& file) {
  // The fast parser takes exactly the documents that nlohmann takes; nlohmann, parsing again,
  // says where a fault lies and in its own words, as messages always have.
  if (std::optional<json::Document> doc = json::parse(text)) return std::move(*doc);
  FaultPosition fault;
  nlohmann::json::sax_parse(text.begin(), text.end(), &fault);
  // The position counts bytes read, the faulty one included; at the end of the input it is one
  // past the last byte. Columns count characters, as editors show them, so UTF-8 continuation
  // bytes do not count.
  const std::size_t at = std::min(fault.position > 0 ? fault.position - 1 : 0, text.size());
  const std::string_view before = text.substr(0, at);
  const std::size_t lineBreak = before.rfind('\n');
  const std::string_view lineSoFar =
      lineBreak == before.npos ? before : before.substr(lineBreak + 1);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const auto column = 1 + std::count_if(lineSoFar.begin(), lineSoFar.end(), [](char c) {
                        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                      });
  throw SceneError(file + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                   ": " + describeFault(fault.message.empty() ? "malformed JSON" : fault.message));
}

std::string dumpNumber(const Json& value) {
  switch (value.type()) {
    case json::Type::Integer:
      return nlohmann::json(value.integer()).dump();
    case json::Type::Unsigned:
      return nlohmann::json(value.unsignedInteger()).dump();
    default:
      return nlohmann::json(value.number()).dump();
  }
}

void Reader::fail(const Key& key, std::string_view message) const {
  std::string line = *file_ + ": ";
  if (!path_.empty()) {
    line += path_;
    if (name_) line += " " + quote(*name_);
    line += ": ";
  }
  if (const std::string k = key.str(); !k.empty()) line += k + ": ";
  line += message;
  throw SceneError(line);
}

void Reader::wrongType(const Json& value, const Key& key, std::string_view expected) const {
  fail(key, "expected " + std::string(expected) + ", got " + std::string(value.typeName()));
}

void Reader::readMembers(const Json& value, const Key& key, const std::string_view* known,
                         std::size_t count, const Json** members) const {
  if (!value.isObject()) wrongType(value, key, "an object");
  for (const Json& m : value) {
    const std::string_view name = m.key();
    std::size_t k = 0;
    // Lengths first: they tell most keys apart.
    while (k < count && (known[k].size() != name.size() ||
                         std::memcmp(known[k].data(), name.data(), name.size()) != 0))
      ++k;
    if (k < count) {
      members[k] = &m;
      continue;
    }
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
      list += (list.empty() ? "" : ", ") + std::string(known[i]);
    fail(key.member(name), "unknown key (known keys: " + list + ")");
  }
}

const Json& Reader::anyObject(const Json& value, const Key& key) const {
  if (!value.isObject()) wrongType(value, key, "an object");
  return value;
}

const Json& Reader::array(const Json& value, const Key& key) const {
  if (!value.isArray()) wrongType(value, key, "an array");
  return value;
}

std::string Reader::string(const Json& value, const Key& key) const {
  return std::string(text(value, key));
}

std::string_view Reader::text(const Json& value, const Key& key) const {
  if (!value.isString()) wrongType(value, key, "a string");
  return value.text();
}

std::string Reader::nonEmpty(const Json& value, const Key& key) const {
  return std::string(nonEmptyText(value, key));
}

std::string_view Reader::nonEmptyText(const Json& value, const Key& key) const {
  const std::string_view s = text(value, key);
  if (s.empty()) fail(key, "must not be empty");
  return s;
}

bool Reader::boolean(const Json& value, const Key& key) const {
  if (!value.isBoolean()) wrongType(value, key, "true or false");
  return value.boolean();
}

float Reader::number(const Json& value, const Key& key) const {
  if (!value.isNumber()) wrongType(value, key, "a number");
  const double v = value.number();
  // Converting a double beyond the float range is undefined, so it is refused here.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    fail(key, "number " + dumpNumber(value) + " is too large");
  return static_cast<float>(v);
}

Color Reader::color(const Json& value, const Key& key) const {
  if (!value.isArray()) wrongType(value, key, "an array [r, g, b, a]");
  if (value.size() != 4)
    fail(key, "expected 4 numbers [r, g, b, a], got " + std::to_string(value.size()));
  float c[4];
  for (std::size_t i = 0; i < 4; ++i) {
    c[i] = number(value[i], key.at(i));
    if (c[i] < 0 || c[i] > 1) fail(key.at(i), "must be from 0 to 1");
  }
  return {c[0], c[1], c[2], c[3]};
}

const Json& Reader::require(const Json& value, std::string_view name, const Key& key) const {
  return require(find(value, name), key);
}

const Json& Reader::require(const Json* member, const Key& key) const {
  if (member == nullptr) fail(key, "required key is missing");
  return *member;
}

}  // namespace host::scene
