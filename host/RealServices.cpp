/*
 * Connects the game to the operating system: log lines, frame times, the save folder's path and
 * opening web addresses. The folder is worked out from the environment first and the password
 * database second. The clock and the URL opener keep state between calls: the time of the last
 * frame and the processes still to be reaped.
 */
#include "host/RealServices.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>

extern char** environ;

namespace host {

void StderrLog::write(std::string_view line) {
  std::cerr << "juegoquiz: " << line << std::endl;
}

double WallClock::nextFrameLength() {
  const auto now = std::chrono::steady_clock::now();
  double length = 1.0 / 60;
  // The first frame has no predecessor to measure from, so it keeps the nominal 1/60 s.
  if (last_) length = std::chrono::duration<double>(now - *last_).count();
  last_ = now;
  // A stalled window (dragged, suspended) must not fast-forward timed routines.
  return std::clamp(length, 0.0, 0.1);
}

namespace {

// Trailing slashes go before `below` is added, so "/home/ana/" gives
// "/home/ana/.local/share/juegoquiz" without a double slash, and "/" gives
// "/.local/share/juegoquiz".
std::optional<std::string> absolute(const char* path, const char* below) {
  if (!path || path[0] != '/') return std::nullopt;
  std::string folder(path);
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder + below;
}

}  // namespace

std::optional<std::string> XdgDataFolder::pathFor(const char* xdgDataHome, const char* home,
                                                  const std::optional<std::string>& accountHome) {
  if (auto folder = absolute(xdgDataHome, "/juegoquiz")) return folder;
  if (auto folder = absolute(home, "/.local/share/juegoquiz")) return folder;
  if (accountHome) return absolute(accountHome->c_str(), "/.local/share/juegoquiz");
  return std::nullopt;
}

std::optional<std::string> XdgDataFolder::accountHome() {
  const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no limit to suggest, hence the fallback size.
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 4096);
  passwd entry{};
  passwd* found = nullptr;
  for (;;) {
    const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    // ERANGE means the entry did not fit: double the buffer and ask again, up to 1 MiB, after
    // which the lookup fails.
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // A user without an entry is not an error to getpwuid_r: it returns 0 and leaves `found` null.
    if (error != 0 || !found || !found->pw_dir) return std::nullopt;
    // The entry's strings live in `buffer`, so the path is copied out before that goes.
    return std::string(found->pw_dir);
  }
}

std::optional<std::string> XdgDataFolder::defaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // The password database only when the environment does not say.
  if ((xdg && xdg[0] == '/') || (home && home[0] == '/')) return pathFor(xdg, home, std::nullopt);
  return pathFor(xdg, home, accountHome());
}

XdgDataFolder::XdgDataFolder(std::string path) : path_(std::move(path)) {
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
}

void SystemUrlOpener::open(std::string_view url) {
  const bool web = url.starts_with("https://") || url.starts_with("http://");
  if (!web) {
    log_.write("not opening \"" + std::string(url) + "\": only http and https addresses open");
    return;
  }
  // The argument array needs writable characters, so both strings are local copies that outlive
  // the spawn call.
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
  // With WNOHANG, waitpid gives 0 for a process still running, which stays listed; a reaped one,
  // or one that can't be waited for, is removed.
  std::erase_if(running_, [](pid_t p) {
    int status = 0;
    return waitpid(p, &status, WNOHANG) != 0;
  });
}

}  // namespace host
