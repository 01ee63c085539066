// The progress record as the `record` object of the driver's dump, as one line of JSON: the
// save record's members by their names in record order (counters, the 125 codes as text or
// null, the nine achievement flags), then the seven screen flags. Ordered, because readers of
// a dump compare it line by line.
#pragma once

#include <string>

#include "host/json/JsonWriter.h"

namespace juegoquiz {

// The object, as the next value of `json` (the driver's dump writes it in place).
void escribirRegistro(host::json::JsonWriter& json);
std::string registroComoJson();

}  // namespace juegoquiz
