// A save file that does not decode is still the player's: before a save replaces it, its bytes
// are kept beside it as `<file>.damaged-1`, with the copies kept before it moved on to -2 and
// -3 and the oldest giving way, so that a few damaged starts never fill the folder. The copy is
// a hard link (or, where the file system has none, a flushed copy) made exclusively, and the
// folder is flushed before the save goes on, so the new file never reaches the disk without it.
#pragma once

#include <optional>
#include <string>

#include "host/Services.h"

namespace juegoquiz {

inline constexpr int kCopiasDanadas = 3;

// `<file>.damaged-<n>`, n from 1 (the newest) to kCopiasDanadas.
std::string rutaCopiaDanada(const std::string& ruta, int n);

// Keeps what is at `ruta` as copy 1; its path, or nothing when there is no file to keep.
// Throws ErrorArchivo when it could not be kept: the file must then not be replaced.
std::optional<std::string> conservarCopiaDanada(host::FileSystem& sistema, const std::string& ruta);

}  // namespace juegoquiz
