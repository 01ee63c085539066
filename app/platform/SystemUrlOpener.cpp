#include "app/platform/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace platform {

void SystemUrlOpener::open(std::string_view url) {
  const bool web = url.starts_with("https://") || url.starts_with("http://");
  if (!web) {
    log_.write("not opening \"" + std::string(url) + "\": only http and https addresses open");
    return;
  }
  std::string program = "xdg-open";
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp runs the opener directly: the address is one argument, never shell text.
  if (int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ); err != 0) {
    log_.write("could not start xdg-open for " + argument);
    return;
  }
  // Never wait for the opener on the main loop; reap the finished ones at the next open.
  running_.push_back(pid);
  std::erase_if(running_, [](pid_t p) {
    int status = 0;
    return waitpid(p, &status, WNOHANG) != 0;
  });
}

}  // namespace platform
