// SistemaArchivos on POSIX system calls, with what a durable replace needs: fsync of the file
// before the rename and of the folder after it.
#pragma once

#include "game/persistence/SistemaArchivos.h"

namespace juegoquiz {

class SistemaArchivosPosix : public SistemaArchivos {
 public:
  bool existe(const std::string& ruta) override;
  Bytes leerEntero(const std::string& ruta, std::size_t maximo) override;
  std::unique_ptr<ArchivoEscritura> crearNuevo(const std::string& ruta) override;
  void renombrar(const std::string& desde, const std::string& hacia) override;
  void volcarCarpeta(const std::string& carpeta) override;
  void borrar(const std::string& ruta) override;
};

// The one instance the game uses.
SistemaArchivosPosix& sistemaArchivosPosix();

}  // namespace juegoquiz
