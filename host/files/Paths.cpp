/*
 * Splits paths at their last '/' purely as text, without consulting the file system.
 */
#include "host/files/Paths.h"

#include "host/Echo.h"

namespace host {

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // For "/save" the cut below would leave an empty string.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  // A path ending in '/' gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string quotedPath(std::string_view path) {
  return echo(path, kQuotedPathLimit);
}

}  // namespace host
