#include "game/persistence/CopiasDanadas.h"

#include "game/persistence/Errores.h"
#include "host/files/Paths.h"

namespace juegoquiz {

std::string rutaCopiaDanada(const std::string& ruta, int n) {
  return ruta + ".damaged-" + std::to_string(n);
}

std::optional<std::string> conservarCopiaDanada(host::FileSystem& sistema,
                                                const std::string& ruta) {
  // The oldest goes first: the rename onto the last place replaces it.
  for (int n = kCopiasDanadas - 1; n >= 1; --n) {
    const std::string copia = rutaCopiaDanada(ruta, n);
    if (sistema.type(copia) != host::EntryType::None)
      sistema.rename(copia, rutaCopiaDanada(ruta, n + 1));
  }
  const std::string copia = rutaCopiaDanada(ruta, 1);
  switch (sistema.keepAs(ruta, copia)) {
    case host::KeepResult::Kept:
      sistema.syncFolder(host::folderOf(ruta));
      return copia;
    case host::KeepResult::NoSource:
      return std::nullopt;
    case host::KeepResult::Taken:
      break;
  }
  throw ErrorArchivo(citarRuta(copia) +
                     " is taken, so the file that did not load could not be kept there");
}

}  // namespace juegoquiz
