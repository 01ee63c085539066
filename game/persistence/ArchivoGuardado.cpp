#include "game/persistence/ArchivoGuardado.h"

#include "game/persistence/Decodificador.h"
#include "game/persistence/Errores.h"

namespace juegoquiz {

std::optional<Bytes> leerArchivoGuardado(SistemaArchivos& sistema, const std::string& ruta) {
  if (!sistema.existe(ruta)) return std::nullopt;
  return sistema.leerEntero(ruta, kTamanoMaximoGuardado);
}

std::string rutaTemporal(const std::string& ruta) {
  return ruta + ".tmp";
}

std::string carpetaDe(const std::string& ruta) {
  const auto barra = ruta.rfind('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return ruta.substr(0, barra);
}

void reemplazarArchivo(SistemaArchivos& sistema, const std::string& ruta, VistaBytes contenido) {
  const std::string temporal = rutaTemporal(ruta);
  try {
    // The handle goes out of scope, closing the file, before the clean-up below removes it.
    auto archivo = sistema.crearNuevo(temporal);
    archivo->escribir(contenido);
    archivo->volcar();
    archivo->cerrar();
    sistema.renombrar(temporal, ruta);
  } catch (...) {
    try {
      sistema.borrar(temporal);
    } catch (const ErrorArchivo&) {
      // The failure that brought us here is the one to report; a left-over temporary file
      // is replaced by the next save.
    }
    throw;
  }
  // The new file is in place and whole; a failure here only leaves its rename not yet durable.
  sistema.volcarCarpeta(carpetaDe(ruta));
}

}  // namespace juegoquiz
