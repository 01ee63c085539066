// The default report sink: one line on standard error per report.
#include "app/frontend/Log.h"

#include <cstdio>

namespace frontend {

void logToStderr(std::string_view line) {
  std::fprintf(stderr, "juegoquiz: %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stderr);
}

}  // namespace frontend
