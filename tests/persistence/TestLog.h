// A log that keeps its lines, for the tests that read what the save component reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/Services.h"

namespace juegoquiz::prueba {

class LogDePrueba : public host::Log {
 public:
  void write(std::string_view line) override { lines.emplace_back(line); }
  bool contiene(std::string_view parte) const {
    for (const auto& l : lines)
      if (l.find(parte) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

}  // namespace juegoquiz::prueba
