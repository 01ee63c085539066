// The file operations the save file needs, and nothing more, behind one seam: the game runs
// on SistemaArchivosPosix, and tests put a fake in its place that can fail any single step.
// Every failure throws ErrorArchivo; an open file is closed by its handle's destructor, so no
// failure leaves one open.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "game/persistence/Bytes.h"

namespace juegoquiz {

// A file created for writing. Closing it is a step of its own because closing can fail
// (a deferred write error); the destructor closes a file still open and ignores the result,
// since it only runs on the way out of a failure already thrown.
class ArchivoEscritura {
 public:
  virtual ~ArchivoEscritura() = default;
  // All of `bytes`, or throws.
  virtual void escribir(VistaBytes bytes) = 0;
  // Down to the storage device, so that what follows (a rename) cannot overtake it.
  virtual void volcar() = 0;
  virtual void cerrar() = 0;
};

class SistemaArchivos {
 public:
  virtual ~SistemaArchivos() = default;

  // False only when the file is known not to be there; a fault that hides the answer (a
  // folder that cannot be searched, an I/O error) throws, because "no file" starts a new game.
  virtual bool existe(const std::string& ruta) = 0;
  // Opens an existing file and reads it whole; reads no more than `maximo` + 1 bytes, so a
  // caller can tell a file too large for what it expects without holding it all.
  virtual Bytes leerEntero(const std::string& ruta, std::size_t maximo) = 0;
  // Creates the file new and empty, replacing one of the same name.
  virtual std::unique_ptr<ArchivoEscritura> crearNuevo(const std::string& ruta) = 0;
  // Puts `desde` in the place of `hacia` in one step: readers see the old file or the new one.
  virtual void renombrar(const std::string& desde, const std::string& hacia) = 0;
  // Makes a rename inside `carpeta` durable.
  virtual void volcarCarpeta(const std::string& carpeta) = 0;
  // Removes the file; one that is not there is no failure.
  virtual void borrar(const std::string& ruta) = 0;
};

}  // namespace juegoquiz
