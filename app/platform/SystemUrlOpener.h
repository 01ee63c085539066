// Opens web addresses in the system's browser: spawns `xdg-open URL` with the URL as one
// argument, so no shell ever sees it. Only http and https addresses are handed on; anything
// else is logged and dropped.
#pragma once

#include <vector>

#include "host/Services.h"

namespace platform {

class SystemUrlOpener : public host::UrlOpener {
 public:
  explicit SystemUrlOpener(host::Log& log) : log_(log) {}
  void open(std::string_view url) override;

 private:
  host::Log& log_;
  std::vector<int> running_;  // openers not yet reaped
};

}  // namespace platform
