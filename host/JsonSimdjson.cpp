// simdjson's reading, where it is nlohmann's: simdjson refuses what nlohmann refuses, and
// more (a NUL byte after the value, nesting beyond its depth limit, integers beyond 64 bits),
// and reads numbers and strings the same way but for the integer -0, signed in nlohmann and
// an unsigned zero for simdjson: a text that might hold one goes to nlohmann.
#include <cstdint>
#include <string_view>

#include <simdjson.h>

#include "host/JsonBuilder.h"
#include "host/JsonReaders.h"

namespace host::json {

namespace {

// "-0" not followed by a fraction or an exponent, in a number or, rarely, in a string.
bool mayHoldMinusZero(std::string_view text) {
  for (std::size_t at = text.find("-0"); at != text.npos; at = text.find("-0", at + 2)) {
    const char next = at + 2 < text.size() ? text[at + 2] : ' ';
    if (next != '.' && next != 'e' && next != 'E') return true;
  }
  return false;
}

// Recursion is bounded by simdjson's depth limit (1024), which deeper texts exceed and so
// never reach here.
void add(Builder& out, std::string_view key, simdjson::dom::element value) {
  using simdjson::dom::element_type;
  switch (value.type()) {
    // Copied out of the simdjson_result that get_array() gives: a range over a reference into
    // it would outlive it.
    case element_type::ARRAY: {
      const simdjson::dom::array elements = value.get_array().value_unsafe();
      out.open(key, false, elements.size());
      for (simdjson::dom::element e : elements) add(out, {}, e);
      out.close();
      break;
    }
    case element_type::OBJECT: {
      const simdjson::dom::object members = value.get_object().value_unsafe();
      out.open(key, true, members.size());
      for (simdjson::dom::key_value_pair m : members) add(out, out.keep(m.key), m.value);
      out.close();
      break;
    }
    case element_type::INT64: {
      // Negative, or not written with a sign: mayHoldMinusZero has sent every "-0" away.
      const std::int64_t i = value.get_int64().value_unsafe();
      if (i < 0)
        out.integer(key, i);
      else
        out.unsignedInteger(key, static_cast<std::uint64_t>(i));
      break;
    }
    case element_type::UINT64:
      out.unsignedInteger(key, value.get_uint64().value_unsafe());
      break;
    case element_type::DOUBLE:
      out.real(key, value.get_double().value_unsafe());
      break;
    case element_type::STRING:
      out.string(key, out.keep(value.get_string().value_unsafe()));
      break;
    case element_type::BOOL:
      out.boolean(key, value.get_bool().value_unsafe());
      break;
    case element_type::NULL_VALUE:
      out.null(key);
      break;
  }
}

}  // namespace

constexpr std::size_t kKeepBuffersUpTo = 1 << 20;

std::optional<Document> readWithSimdjson(std::string_view text) {
  // nlohmann skips a byte order mark at the start; simdjson leaves that to its caller.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (mayHoldMinusZero(text)) return std::nullopt;
  // One parser for each thread, kept: its buffers, grown to the largest text it has read, are
  // reused, where fresh ones, several times the text's size, would cost more to map than the
  // parse itself. The builder copies the strings out of them.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (parser.parse(text.data(), text.size()).get(root)) return std::nullopt;
  Builder out(text.size());
  add(out, {}, root);
  std::optional<Document> document = out.finish();
  // A scene as large as the game's own is read once per run: give its buffers back rather than
  // keep several megabytes for a parse that will not come again.
  if (text.size() > kKeepBuffersUpTo) parser = simdjson::dom::parser{};
  return document;
}

}  // namespace host::json
