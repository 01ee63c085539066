// SistemaArchivos on POSIX system calls, with what a durable replace needs (fsync of the file
// before the rename and of the folder after it) and what a shared folder needs: new files made
// with O_EXCL | O_NOFOLLOW and held under flock until closed, reads that never block.
#pragma once

#include "game/persistence/SistemaArchivos.h"

namespace juegoquiz {

class SistemaArchivosPosix : public SistemaArchivos {
 public:
  TipoEntrada tipo(const std::string& ruta) override;
  Bytes leerEntero(const std::string& ruta, std::size_t maximo) override;
  std::unique_ptr<ArchivoEscritura> crearExclusivo(const std::string& ruta) override;
  void renombrar(const std::string& desde, const std::string& hacia) override;
  void volcarCarpeta(const std::string& carpeta) override;
  void borrar(const std::string& ruta) override;
  std::vector<std::string> listar(const std::string& carpeta) override;
  bool borrarSiAbandonado(const std::string& ruta) override;
  Conservacion conservar(const std::string& desde, const std::string& hacia) override;
  std::uint64_t proceso() override;
};

// What conservar does where the file system has no hard links (or refuses one): the bytes read
// from the open original into a file made exclusively and flushed; a failure removes the
// part-made copy.
Conservacion copiarArchivo(const std::string& desde, const std::string& hacia);

// The one instance the game uses.
SistemaArchivosPosix& sistemaArchivosPosix();

}  // namespace juegoquiz
