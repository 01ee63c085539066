// nlohmann's own reading, for the texts simdjson refuses or might read otherwise: its tree,
// copied into a Document. The walk keeps a stack of its own, as nlohmann takes any depth of
// nesting without recursion.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/JsonBuilder.h"
#include "host/JsonReaders.h"

namespace host::json {

namespace {

using Json = nlohmann::json;

// A scalar goes in whole; a container opens, its values to follow.
void add(Builder& out, std::string_view key, const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
    case Json::value_t::array:
      out.open(key, value.is_object(), value.size());
      break;
    case Json::value_t::string:
      out.string(key, out.keep(value.get_ref<const std::string&>()));
      break;
    case Json::value_t::boolean:
      out.boolean(key, value.get<bool>());
      break;
    case Json::value_t::number_integer:
      out.integer(key, value.get<std::int64_t>());
      break;
    case Json::value_t::number_unsigned:
      out.unsignedInteger(key, value.get<std::uint64_t>());
      break;
    case Json::value_t::number_float:
      out.real(key, value.get<double>());
      break;
    default:  // null; JSON text makes no other kind
      out.null(key);
      break;
  }
}

}  // namespace

std::optional<Document> readWithNlohmann(std::string_view text) {
  const Json tree = Json::parse(text, nullptr, false);
  if (tree.is_discarded()) return std::nullopt;
  Builder out(text.size());
  struct Open {
    Json::const_iterator next, end;
    bool object;
  };
  std::vector<Open> open;
  const auto place = [&](std::string_view key, const Json& value) {
    add(out, key, value);
    if (value.is_structured()) open.push_back({value.cbegin(), value.cend(), value.is_object()});
  };
  place({}, tree);
  while (!open.empty()) {
    Open& top = open.back();
    if (top.next == top.end) {
      out.close();
      open.pop_back();
      continue;
    }
    const auto it = top.next++;
    place(top.object ? out.keep(it.key()) : std::string_view(), *it);
  }
  return out.finish();
}

}  // namespace host::json
