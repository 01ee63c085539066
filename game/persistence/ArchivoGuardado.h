// datos.dat as a whole file: read in one piece, replaced in one piece. A replace writes a new
// temporary file beside the old one (Temporales.h), flushes it, renames it over the old one and
// flushes the folder, so a save that fails or is cut off at any step leaves the previous file
// whole, and a failure removes the new file again. Only regular files are read or replaced.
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

// Makes `contenido` the file's whole content; throws ErrorArchivo, the old file untouched.
// Something at `ruta` that is not a regular file (a device, a FIFO, a folder) is refused and
// left as it is, where a rename would have put a file in its place.
void reemplazarArchivo(host::FileSystem& sistema, const std::string& ruta, VistaBytes contenido);

}  // namespace juegoquiz
