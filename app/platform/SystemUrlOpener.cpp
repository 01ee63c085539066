#include "app/platform/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/Echo.h"

extern char** environ;

namespace platform {

namespace {

// RFC 3986's unreserved characters and the path's own slashes stay; every other byte is %HH.
std::string fileUrl(const std::string& absolute) {
  std::string url = "file://";
  for (const char c : absolute) {
    const auto b = static_cast<unsigned char>(c);
    const bool plain = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                       b == '-' || b == '.' || b == '_' || b == '~' || b == '/';
    if (plain) {
      url += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", b);
      url += hex;
    }
  }
  return url;
}

}  // namespace

void SystemUrlOpener::open(std::string_view url) {
  const bool web = url.starts_with("https://") || url.starts_with("http://");
  if (!web) {
    log_.write("not opening \"" + std::string(url) + "\": only http and https addresses open");
    return;
  }
  spawn(std::string(url));
}

void SystemUrlOpener::openFolder(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error || !std::filesystem::is_directory(absolute, error)) {
    log_.write("not opening the folder " + host::echo(path) + ": it is not a folder");
    return;
  }
  spawn(fileUrl(absolute.lexically_normal().string()));
}

void SystemUrlOpener::spawn(const std::string& url) {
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
