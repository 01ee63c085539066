#include "game/persistence/ArchivoGuardado.h"

#include <type_traits>

#include "game/persistence/Errores.h"
#include "game/persistence/Limites.h"
#include "game/persistence/Rutas.h"
#include "game/persistence/Temporales.h"

namespace juegoquiz {

// The file system's bytes are the save file's bytes: one type, no copy between them.
static_assert(std::is_same_v<Bytes, host::FileBytes> &&
              std::is_same_v<VistaBytes, host::FileBytesView>);

std::optional<Bytes> leerArchivoGuardado(host::FileSystem& sistema, const std::string& ruta) {
  if (sistema.type(ruta) == host::EntryType::None) return std::nullopt;
  return sistema.readWhole(ruta, kTamanoMaximoGuardado);
}

void reemplazarArchivo(host::FileSystem& sistema, const std::string& ruta, VistaBytes contenido) {
  if (sistema.type(ruta) == host::EntryType::Other)
    throw ErrorArchivo(citarRuta(ruta) + " is not a regular file; it is left as it is");
  limpiarTemporales(sistema, ruta);
  std::string temporal;
  const auto archivo = crearTemporal(sistema, ruta, temporal);
  try {
    archivo->write(contenido);
    archivo->sync();
    // Renamed while still open: the lock lasts as long as the name, so no clean-up takes it.
    sistema.rename(temporal, ruta);
  } catch (...) {
    try {
      // This writer's own file, still under its lock: nobody else's is ever removed here.
      sistema.remove(temporal);
    } catch (const ErrorArchivo&) {
      // The failure that brought us here is the one to report; the next save's clean-up
      // removes the left-over.
    }
    throw;
  }
  // The new file is in place and whole; a failure from here on only leaves it not yet durable.
  archivo->close();
  sistema.syncFolder(carpetaDe(ruta));
}

}  // namespace juegoquiz
