// The progress record as the `record` object of the driver's dump, as one line of JSON: the
// save record's members by their names in record order (counters, the 125 codes as text or
// null, the nine achievement flags), then the seven screen flags. Ordered, because readers of
// a dump compare it line by line.
#pragma once

#include <string>

namespace juegoquiz {

std::string registroComoJson();

}  // namespace juegoquiz
