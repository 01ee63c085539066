// The host log on standard error, one line per entry, each flushed at once so that a crash
// right after a failure still leaves its line.
#pragma once

#include "host/Services.h"

namespace platform {

class StderrLog : public host::Log {
 public:
  void write(std::string_view line) override;
};

}  // namespace platform
