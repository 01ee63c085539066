// The file operations the save file needs, and nothing more, behind one seam: the game runs
// on SistemaArchivosPosix, and tests put a fake in its place that can fail any single step.
// Every failure throws ErrorArchivo; an open file is closed by its handle's destructor, so no
// failure leaves one open.
//
// Only regular files are read or written. Whatever else may sit at a path (a FIFO, a device,
// a folder, a link planted where a new file is to be made) is refused, never waited on and
// never written through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/persistence/Bytes.h"

namespace juegoquiz {

// A file created for writing, new, and held locked until it is closed, so that no clean-up of
// left-over temporary files removes it while its writer lives. Closing it is a step of its own
// because closing can fail (a deferred write error); the destructor closes a file still open
// and ignores the result, since it only runs on the way out of a failure already thrown.
class ArchivoEscritura {
 public:
  virtual ~ArchivoEscritura() = default;
  // All of `bytes`, or throws.
  virtual void escribir(VistaBytes bytes) = 0;
  // Down to the storage device, so that what follows (a rename) cannot overtake it.
  virtual void volcar() = 0;
  virtual void cerrar() = 0;
};

// What a path names, links followed.
enum class TipoEntrada {
  Ninguna,  // nothing (or a link to nothing)
  Regular,
  Otra,  // a folder, a FIFO, a device, a socket
};

// The outcome of keeping a second name for a file's bytes.
enum class Conservacion {
  Hecha,
  SinOrigen,  // there was no file to keep
  Ocupada,    // something is already at the new name; nothing was done
};

class SistemaArchivos {
 public:
  virtual ~SistemaArchivos() = default;

  // Ninguna only when the path is known to name nothing; a fault that hides the answer (a
  // folder that cannot be searched, an I/O error) throws, because "no file" starts a new game.
  virtual TipoEntrada tipo(const std::string& ruta) = 0;
  // Opens an existing regular file without waiting on it and reads it whole; reads no more
  // than `maximo` + 1 bytes, so a caller can tell a file too large for what it expects without
  // holding it all. Anything but a regular file throws ("... is not a regular file").
  virtual Bytes leerEntero(const std::string& ruta, std::size_t maximo) = 0;
  // Creates a new regular file at `ruta`, locked while the handle is open. Nothing that is
  // already there is opened, truncated or followed: when the name is taken (by a file, a
  // link, anything) the result is nullptr and the caller picks another name.
  virtual std::unique_ptr<ArchivoEscritura> crearExclusivo(const std::string& ruta) = 0;
  // Puts `desde` in the place of `hacia` in one step: readers see the old file or the new one.
  virtual void renombrar(const std::string& desde, const std::string& hacia) = 0;
  // Makes the renames and new names inside `carpeta` durable.
  virtual void volcarCarpeta(const std::string& carpeta) = 0;
  // Removes the file; one that is not there is no failure.
  virtual void borrar(const std::string& ruta) = 0;

  // The names in `carpeta`, in no particular order.
  virtual std::vector<std::string> listar(const std::string& carpeta) = 0;
  // Removes the regular file at `ruta` unless a writer holds it locked; true if it did.
  // Anything else at the path (a link, a FIFO) and a file in use are left alone.
  virtual bool borrarSiAbandonado(const std::string& ruta) = 0;
  // Gives the bytes of the file at `desde` a second name, `hacia`, made exclusively: a hard
  // link where the file system has them, else a copy flushed to the device.
  virtual Conservacion conservar(const std::string& desde, const std::string& hacia) = 0;

  // This process among the ones that may write into the same folder, for names of temporary
  // files that no other writer uses.
  virtual std::uint64_t proceso() = 0;
};

}  // namespace juegoquiz
