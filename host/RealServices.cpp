#include "host/RealServices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

extern char** environ;

namespace host {

void StderrLog::write(std::string_view line) {
  std::cerr << "juegoquiz: " << line << std::endl;
}

double WallClock::nextFrameLength() {
  const auto now = std::chrono::steady_clock::now();
  double length = 1.0 / 60;
  if (last_) length = std::chrono::duration<double>(now - *last_).count();
  last_ = now;
  // A stalled window (dragged, suspended) must not fast-forward timed routines.
  return std::clamp(length, 0.0, 0.1);
}

std::string XdgDataFolder::defaultPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/juegoquiz";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/juegoquiz";
}

XdgDataFolder::XdgDataFolder(std::optional<std::string> overridePath)
    : path_(overridePath ? *overridePath : defaultPath()) {
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
  std::error_code ignored;
  std::filesystem::create_directories(path_, ignored);
}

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

}  // namespace host
