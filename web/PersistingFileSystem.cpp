#include "web/PersistingFileSystem.h"

namespace web {

void PersistingFileSystem::rename(const std::string& from, const std::string& to) {
  files_.rename(from, to);
  persist_(to);
}

void PersistingFileSystem::remove(const std::string& path) {
  files_.remove(path);
  persist_(path);
}

bool PersistingFileSystem::removeIfAbandoned(const std::string& path) {
  const bool removed = files_.removeIfAbandoned(path);
  if (removed) persist_(path);
  return removed;
}

host::KeepResult PersistingFileSystem::keepAs(const std::string& from, const std::string& to) {
  const host::KeepResult kept = files_.keepAs(from, to);
  if (kept == host::KeepResult::Kept) persist_(to);
  return kept;
}

}  // namespace web
