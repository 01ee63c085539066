// The progress record as the `record` object of the driver's dump: the members by their names
// in record order (counters, the 125 codes as text or null, the nine achievement flags, the
// seven screen flags). Ordered, because readers of a dump compare it line by line.
#pragma once

#include <nlohmann/json.hpp>

namespace juegoquiz {

nlohmann::ordered_json registroComoJson();

}  // namespace juegoquiz
