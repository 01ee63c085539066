#include "app/platform/StderrLog.h"

#include <iostream>

namespace platform {

void StderrLog::write(std::string_view line) {
  std::cerr << "juegoquiz: " << line << std::endl;
}

}  // namespace platform
