// Opens web addresses in the system's browser, and a folder in the system's file manager:
// spawns `xdg-open URL` with the URL as one argument, so no shell ever sees it. Only http and
// https addresses are handed on as given; anything else is logged and dropped. A folder goes as
// the file:// address of its absolute path, every byte outside the unreserved set
// percent-encoded, so that no name can read as an option or as another address.
#pragma once

#include <vector>

#include "host/Services.h"

namespace platform {

class SystemUrlOpener : public host::UrlOpener {
 public:
  explicit SystemUrlOpener(host::Log& log) : log_(log) {}
  void open(std::string_view url) override;
  // The folder at `path` (made absolute against the working folder), which must exist.
  void openFolder(const std::string& path);

 private:
  void spawn(const std::string& argument);

  host::Log& log_;
  std::vector<int> running_;  // openers not yet reaped
};

}  // namespace platform
