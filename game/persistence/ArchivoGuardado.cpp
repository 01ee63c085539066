#include "game/persistence/ArchivoGuardado.h"

#include <type_traits>

#include "game/persistence/Limites.h"
#include "host/files/WholeFiles.h"

namespace juegoquiz {

// The file system's bytes are the save file's bytes: one type, no copy between them.
static_assert(std::is_same_v<Bytes, host::FileBytes> &&
              std::is_same_v<VistaBytes, host::FileBytesView>);

std::optional<Bytes> leerArchivoGuardado(host::FileSystem& sistema, const std::string& ruta) {
  return host::readIfPresent(sistema, ruta, kTamanoMaximoGuardado);
}

}  // namespace juegoquiz
