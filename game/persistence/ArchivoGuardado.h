// datos.dat as a whole file: read in one piece, replaced in one piece. A replace writes a new
// file beside the old one, flushes it, renames it over the old one and flushes the folder, so
// a save that fails or is cut off at any step leaves the previous file whole, and a failure
// removes the new file again.
#pragma once

#include <optional>
#include <string>

#include "game/persistence/Bytes.h"
#include "game/persistence/SistemaArchivos.h"

namespace juegoquiz {

// The bytes of the file, or nothing when it does not exist; a file larger than any save is
// read only as far as the decoder needs to refuse it. Throws ErrorArchivo when the file exists
// (or may exist) but cannot be read.
std::optional<Bytes> leerArchivoGuardado(SistemaArchivos& sistema, const std::string& ruta);

// Where the new content is written before it takes the file's place.
std::string rutaTemporal(const std::string& ruta);
// The folder whose entry the rename changes.
std::string carpetaDe(const std::string& ruta);

// Makes `contenido` the file's whole content; throws ErrorArchivo, the old file untouched.
void reemplazarArchivo(SistemaArchivos& sistema, const std::string& ruta, VistaBytes contenido);

}  // namespace juegoquiz
