// datos.dat as a whole file: read in one piece, no larger than a save can be. It is replaced in
// one piece, as every whole file is (host/files/WholeFiles.h: a temporary file beside it,
// flushed, renamed over it, the folder flushed).
#pragma once

#include <optional>
#include <string>

#include "game/persistence/Bytes.h"
#include "host/Services.h"

namespace juegoquiz {

// The bytes of the file, or nothing when it does not exist; a file larger than any save is
// read only as far as the decoder needs to refuse it. Throws ErrorArchivo when the file exists
// (or may exist) but cannot be read, or is not a regular file.
std::optional<Bytes> leerArchivoGuardado(host::FileSystem& sistema, const std::string& ruta);

}  // namespace juegoquiz
