#include "host/files/TemporaryFiles.h"

#include "host/files/Paths.h"

namespace host {

namespace {

constexpr std::string_view kMark = ".tmp-";

// Never reset, not even by a restart of the driver's process: names are not reused.
std::uint64_t temporaryNumber = 1;

// At least one decimal digit and nothing else, as std::to_string writes a 64-bit count.
bool isNumber(std::string_view s) {
  if (s.empty() || s.size() > 20) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string temporaryPath(const std::string& path, std::uint64_t process, std::uint64_t number) {
  return path + std::string(kMark) + std::to_string(process) + "-" + std::to_string(number);
}

std::uint64_t nextTemporaryNumber() {
  return temporaryNumber;
}

bool isTemporaryOf(std::string_view name, std::string_view base) {
  if (name.size() <= base.size() + kMark.size() || !name.starts_with(base)) return false;
  name.remove_prefix(base.size());
  if (!name.starts_with(kMark)) return false;
  name.remove_prefix(kMark.size());
  const auto dash = name.find('-');
  if (dash == std::string_view::npos) return false;
  return isNumber(name.substr(0, dash)) && isNumber(name.substr(dash + 1));
}

std::unique_ptr<WritableFile> createTemporary(FileSystem& files, const std::string& path,
                                              std::string& temporary) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    temporary = temporaryPath(path, files.processId(), temporaryNumber++);
    if (auto file = files.createExclusive(temporary)) return file;
  }
  throw FileError("create " + quotedPath(temporary) + ": the last " +
                  std::to_string(kTemporaryAttempts) +
                  " temporary names beside the file were all taken");
}

int removeAbandonedTemporaries(FileSystem& files, const std::string& path) {
  const std::string folder = folderOf(path);
  const std::string base = nameOf(path);
  int removed = 0;
  try {
    for (const auto& name : files.list(folder)) {
      if (!isTemporaryOf(name, base)) continue;
      try {
        removed += files.removeIfAbandoned(folder + "/" + name);
      } catch (const FileError&) {
        // One left-over that cannot be removed does not keep the others.
      }
    }
  } catch (const FileError&) {
    // A folder that cannot be listed: the replace itself says whether the folder is usable.
  }
  return removed;
}

}  // namespace host
