#include "app/platform/ReadOnlyFileSystem.h"

#include "app/platform/DataFolderLock.h"

namespace platform {

void ReadOnlyFileSystem::refuse(const char* step, const std::string& path) const {
  throw host::FileError(std::string(step) + " " + shownPath(path) + ": saving is off: " + reason_);
}

}  // namespace platform
