#include "app/platform/XdgDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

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
  std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 4096);
  passwd entry{};
  passwd* found = nullptr;
  for (;;) {
    const int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || !found || !found->pw_dir) return std::nullopt;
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

}  // namespace platform
