// A file as a whole: read in one piece, replaced in one piece. A replace writes a new
// temporary file beside the old one (TemporaryFiles.h), flushes it, renames it over the old one
// and flushes the folder, so a replace that fails or is cut off at any step leaves the previous
// file whole, and a failure removes the new file again. Only regular files are read or
// replaced. The save file (game/persistence/ArchivoGuardado.h) and the window's settings are
// kept this way.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "host/Services.h"

namespace host {

// The bytes of the file, or nothing when it does not exist; at most `limit` + 1 bytes are read
// (FileSystem::readWhole). Throws FileError when the file exists (or may exist) but cannot be
// read, or is not a regular file.
std::optional<FileBytes> readIfPresent(FileSystem& files, const std::string& path,
                                       std::size_t limit);

// Makes `content` the file's whole content; throws FileError, the old file untouched.
// Something at `path` that is not a regular file (a device, a FIFO, a folder) is refused and
// left as it is, where a rename would have put a file in its place.
void replaceWhole(FileSystem& files, const std::string& path, FileBytesView content);

}  // namespace host
