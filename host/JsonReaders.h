// The two readers behind json::parse: simdjson, fast, for the documents it reads as nlohmann
// does, and nlohmann itself for the rest. Internal to host/JsonTree.cpp and its tests.
#pragma once

#include <optional>
#include <string_view>

#include "host/JsonTree.h"

namespace host::json {

// nullopt when simdjson refuses the text, or when its reading of it might differ from
// nlohmann's; nlohmann is then asked.
std::optional<Document> readWithSimdjson(std::string_view text);

// nullopt exactly when nlohmann refuses the text.
std::optional<Document> readWithNlohmann(std::string_view text);

}  // namespace host::json
