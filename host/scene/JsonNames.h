// The loader reads scene text with the host's JSON reader (host/json/); these are the names it
// uses of it.
#pragma once

#include "host/json/Json.h"
#include "host/json/Text.h"

namespace host::scene {

using json::Json;
using json::JsonDocument;
using json::JsonError;
using json::JsonType;
using json::kMaxJsonDepth;
using json::load4;
using json::load8;
using json::locate;
using json::parseJson;
using json::sameText;
using json::TextPosition;

}  // namespace host::scene
