#include "host/files/WholeFiles.h"

#include "host/files/Paths.h"
#include "host/files/TemporaryFiles.h"

namespace host {

std::optional<FileBytes> readIfPresent(FileSystem& files, const std::string& path,
                                       std::size_t limit) {
  if (files.type(path) == EntryType::None) return std::nullopt;
  return files.readWhole(path, limit);
}

void replaceWhole(FileSystem& files, const std::string& path, FileBytesView content) {
  if (files.type(path) == EntryType::Other)
    throw FileError(quotedPath(path) + " is not a regular file; it is left as it is");
  removeAbandonedTemporaries(files, path);
  std::string temporary;
  const auto file = createTemporary(files, path, temporary);
  try {
    file->write(content);
    file->sync();
    // Renamed while still open: the lock lasts as long as the name, so no clean-up takes it.
    files.rename(temporary, path);
  } catch (...) {
    try {
      // This writer's own file, still under its lock: nobody else's is ever removed here.
      files.remove(temporary);
    } catch (const FileError&) {
      // The failure that brought us here is the one to report; the next replace's clean-up
      // removes the left-over.
    }
    throw;
  }
  // The new file is in place and whole; a failure from here on only leaves it not yet durable.
  file->close();
  files.syncFolder(folderOf(path));
}

}  // namespace host
