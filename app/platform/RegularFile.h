// Reading a file the user names (a scene): only a regular file is read, and it is opened
// without blocking, so a FIFO, a device or a folder at the path is a clear error instead of a
// start that hangs for ever or reads without end.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

// The whole file into `out`. False with the reason in `error`: the system's ("No such file or
// directory"), "is not a regular file (a FIFO)", or "is larger than N bytes".
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& out,
                     std::string& error);

}  // namespace platform
