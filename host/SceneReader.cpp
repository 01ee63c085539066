#include "host/SceneReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/Failure.h"

namespace host::scene {

namespace {

// Records where the parser gave up. Runs only after a failed parse: through SAX nlohmann
// reports the position of every fault, a number too large for a double included, while its
// exceptions carry it for syntax errors only.
class FaultPosition : public nlohmann::json_sax<Json> {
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
  bool parse_error(std::size_t at, const std::string&, const Json::exception& fault) override {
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

Json parseJson(std::string_view text, const std::string& file) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception&) {
    // Parsed again below, to learn where.
  }
  FaultPosition fault;
  Json::sax_parse(text.begin(), text.end(), &fault);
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

std::string quote(std::string_view text) {
  // Replace, not throw: the text may be a key or a name cut anywhere by a caller.
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string member(std::string_view path, std::string_view key) {
  const bool word = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!word) return std::string(path) + "[" + quote(key) + "]";
  return path.empty() ? std::string(key) : std::string(path) + "." + std::string(key);
}

std::string element(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

void Reader::fail(std::string_view key, std::string_view message) const {
  std::string line = *file_ + ": ";
  if (!path_.empty()) {
    line += path_;
    if (name_) line += " " + quote(*name_);
    line += ": ";
  }
  if (!key.empty()) line += std::string(key) + ": ";
  line += message;
  throw SceneError(line);
}

void Reader::wrongType(const Json& value, std::string_view key, std::string_view expected) const {
  fail(key, "expected " + std::string(expected) + ", got " + value.type_name());
}

const Json& Reader::object(const Json& value, std::string_view key,
                           std::initializer_list<std::string_view> known) const {
  if (!value.is_object()) wrongType(value, key, "an object");
  for (const auto& [name, unused] : value.items()) {
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    std::string list;
    for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    fail(member(key, name), "unknown key (known keys: " + list + ")");
  }
  return value;
}

const Json& Reader::anyObject(const Json& value, std::string_view key) const {
  if (!value.is_object()) wrongType(value, key, "an object");
  return value;
}

const Json& Reader::array(const Json& value, std::string_view key) const {
  if (!value.is_array()) wrongType(value, key, "an array");
  return value;
}

std::string Reader::string(const Json& value, std::string_view key) const {
  if (!value.is_string()) wrongType(value, key, "a string");
  return value.get<std::string>();
}

std::string Reader::nonEmpty(const Json& value, std::string_view key) const {
  std::string text = string(value, key);
  if (text.empty()) fail(key, "must not be empty");
  return text;
}

bool Reader::boolean(const Json& value, std::string_view key) const {
  if (!value.is_boolean()) wrongType(value, key, "true or false");
  return value.get<bool>();
}

float Reader::number(const Json& value, std::string_view key) const {
  if (!value.is_number()) wrongType(value, key, "a number");
  const double v = value.get<double>();
  // Converting a double beyond the float range is undefined, so it is refused here.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
    fail(key, "number " + value.dump() + " is too large");
  return static_cast<float>(v);
}

Color Reader::color(const Json& value, std::string_view key) const {
  if (!value.is_array()) wrongType(value, key, "an array [r, g, b, a]");
  if (value.size() != 4)
    fail(key, "expected 4 numbers [r, g, b, a], got " + std::to_string(value.size()));
  float c[4];
  for (std::size_t i = 0; i < 4; ++i) {
    c[i] = number(value[i], element(key, i));
    if (c[i] < 0 || c[i] > 1) fail(element(key, i), "must be from 0 to 1");
  }
  return {c[0], c[1], c[2], c[3]};
}

const Json* Reader::find(const Json& value, std::string_view name) {
  auto it = value.find(name);
  return it == value.end() ? nullptr : &*it;
}

const Json& Reader::require(const Json& value, std::string_view name, std::string_view key) const {
  const Json* found = find(value, name);
  if (found == nullptr) fail(key, "required key is missing");
  return *found;
}

}  // namespace host::scene
