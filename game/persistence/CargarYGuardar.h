// The save component: keeps the lasting part of the progress record in datos.dat in the app's
// data folder. It sits on the controller's object; every save of the game goes through it.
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
class SistemaArchivos;

class CargarYGuardar : public host::Component {
 public:
  // Forms rutaArchivo on every scene load and loads on the first one of the process.
  void onCreate() override;

  // Fills the record from the file, or makes a fresh record when there is no file. Throws
  // host::Failure (ErrorArchivo, ErrorDecodificacion) with the record untouched.
  void Cargar();
  // Writes the whole record over the file. The controller is not read: the data is the
  // process-wide record. Throws host::Failure with the previous file whole (ErrorArchivo,
  // ErrorCodificacion for a record that would not load back).
  void Guardar(GameManager& gameManager);

  const std::string& ruta() const { return rutaArchivo; }

  // The same load and save for a path, without a host: for tests, tools and benchmarks.
  static void cargarDesde(const std::string& ruta, SistemaArchivos& sistema, host::Log* log);
  static void guardarEn(const std::string& ruta, SistemaArchivos& sistema, host::Log* log);

  // Class-level state, one per process.
  static std::int64_t guardadosCompletados() { return guardados; }
  static bool cargaPendiente() { return primeraVez; }
  static bool guardadosRetenidos() { return guardadoRetenido; }
  static bool copiaDanadaPendiente() { return copiaPendiente; }
  // Back to the values of a process start (reiniciarProceso calls it).
  static void reiniciarEstadoDeClase();

  // The file system behind every load and save: POSIX, unless a test puts a fake in; nullptr
  // puts POSIX back.
  static void usarSistemaArchivos(SistemaArchivos* sistema);

 private:
  static SistemaArchivos& sistema();

  std::string rutaArchivo;

  static bool primeraVez;        // the record has not been filled from the file yet
  static bool guardadoRetenido;  // the file could not be read at the first load
  static bool copiaPendiente;    // the file last read did not decode and has not been kept
  static std::int64_t guardados;
  static SistemaArchivos* sistemaArchivos;
};

// Makes the component known to scene data, with Cargar callable from a scene control. Guardar
// takes the controller and is reached through GameManager only.
void registrarCargarYGuardar(host::Registry& registry);

}  // namespace juegoquiz
