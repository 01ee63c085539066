// The save component: keeps the lasting part of the progress record in datos.dat in the app's
// data folder. It sits on the controller's object; every save of the game goes through it, and
// reaches the file system through the host's services like every other service.
//
// The record is filled from the file once per process, at the first creation, because the
// record outlives scene reloads and the file must not overwrite progress made since. A load
// that fails leaves the record as it was and tries again at the next creation. When the file
// exists but cannot be read at the first load (a storage fault, not a bad file), saves are
// held back until a later load has read it: a passing fault must not let a new game overwrite
// real progress. A file that reads but does not decode holds nothing the game can use: it
// plays as new, and its next save keeps the bytes aside (datos.dat.damaged-1, CopiasDanadas.h)
// before it replaces the file.
#pragma once

#include <cstdint>
#include <string>

#include "host/Component.h"
#include "host/Registry.h"
#include "host/Services.h"

namespace juegoquiz {

class GameManager;

class CargarYGuardar : public host::Component {
 public:
  // Forms rutaArchivo on every scene load and loads on the first one of the process.
  void onCreate() override;

  // Fills the record from the file, or makes a fresh record when there is no file. Throws
  // host::Failure (ErrorArchivo, ErrorDecodificacion, or a host without a data folder or a
  // file system) with the record untouched.
  void Cargar();
  // Writes the whole record over the file. The controller is not read: the data is the
  // process-wide record. Throws host::Failure with the previous file whole (ErrorArchivo,
  // ErrorCodificacion for a record that would not load back, a host without a file system).
  void Guardar(GameManager& gameManager);

  const std::string& ruta() const { return rutaArchivo; }

  // The same load and save for a path and a file system, without a host: for tests, tools and
  // benchmarks.
  static void cargarDesde(const std::string& ruta, host::FileSystem& sistema, host::Log* log);
  static void guardarEn(const std::string& ruta, host::FileSystem& sistema, host::Log* log);

  // Class-level state, one per process.
  static std::int64_t guardadosCompletados() { return guardados; }
  static bool cargaPendiente() { return primeraVez; }
  static bool guardadosRetenidos() { return guardadoRetenido; }
  static bool copiaDanadaPendiente() { return copiaPendiente; }
  // Back to the values of a process start (reiniciarProceso calls it).
  static void reiniciarEstadoDeClase();

  // The class as scene data sees it: no fields, and Cargar callable from a scene control.
  // Guardar takes the controller and is reached through GameManager only.
  static host::ComponentClass tabla();

 private:
  // The host's file system, or a Failure naming what the host lacks: a save with nowhere to
  // go must end the operation that asked for it, not lose the change without a word.
  host::FileSystem& sistema() const;

  std::string rutaArchivo;  // empty while the host has no data folder

  static bool primeraVez;        // the record has not been filled from the file yet
  static bool guardadoRetenido;  // the file could not be read at the first load
  static bool copiaPendiente;    // the file last read did not decode and has not been kept
  static std::int64_t guardados;
};

}  // namespace juegoquiz
