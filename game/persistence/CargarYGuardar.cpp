#include "game/persistence/CargarYGuardar.h"

#include <optional>

#include "game/persistence/ArchivoGuardado.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/CopiasDanadas.h"
#include "game/persistence/DatosAGuardar.h"
#include "game/persistence/Decodificador.h"
#include "game/persistence/Errores.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"
#include "host/files/WholeFiles.h"

namespace juegoquiz {

bool CargarYGuardar::primeraVez = true;
bool CargarYGuardar::guardadoRetenido = false;
bool CargarYGuardar::copiaPendiente = false;
std::int64_t CargarYGuardar::guardados = 0;

namespace {

void anotar(host::Log* log, const std::string& linea) {
  if (log) log->write(linea);
}

}  // namespace

// ---- The component ----

void CargarYGuardar::onCreate() {
  // The literal brings the separator: the folder's path has none at its end.
  if (const host::DataFolder* carpeta = host().services().dataFolder)
    rutaArchivo = carpeta->path() + "/datos.dat";
  if (primeraVez) Cargar();
}

void CargarYGuardar::Cargar() {
  host::FileSystem& archivos = sistema();
  cargarDesde(rutaArchivo, archivos, host().services().log);
}

void CargarYGuardar::Guardar(GameManager& /*gameManager*/) {
  host::FileSystem& archivos = sistema();
  guardarEn(rutaArchivo, archivos, host().services().log);
}

host::FileSystem& CargarYGuardar::sistema() const {
  if (rutaArchivo.empty())
    throw host::Failure("the host has no data folder: datos.dat has no place to be");
  host::FileSystem* archivos = host().services().files;
  if (!archivos) throw host::Failure("the host has no file system: datos.dat cannot be reached");
  return *archivos;
}

host::ComponentClass CargarYGuardar::tabla() {
  return host::ClassBuilder<CargarYGuardar>("CargarYGuardar")
      .method("Cargar", &CargarYGuardar::Cargar)
      .build();
}

// ---- Load and save, without a host ----

void CargarYGuardar::cargarDesde(const std::string& ruta, host::FileSystem& sistema,
                                 host::Log* log) {
  std::optional<Bytes> bytes;
  try {
    bytes = leerArchivoGuardado(sistema, ruta);
  } catch (const ErrorArchivo&) {
    // Only the first load guards the file: later, the record holds progress of its own.
    if (primeraVez && !guardadoRetenido) {
      guardadoRetenido = true;
      anotar(log, "CargarYGuardar: " + citarRuta(ruta) +
                      " exists but cannot be read; saves are held back until it has been read");
    }
    throw;
  }
  // Read, or known absent: nothing the game cannot see is left to protect.
  guardadoRetenido = false;
  DatosAGuardar datos;
  try {
    datos = bytes ? decodificar(*bytes) : DatosAGuardar::nuevaPartida();
  } catch (const ErrorDecodificacion&) {
    // The game plays on as new, but the bytes may be all the player has: the save that
    // replaces them keeps them first.
    copiaPendiente = true;
    throw;
  }
  copiaPendiente = false;
  datos.copiarEn(registro());
  primeraVez = false;
}

void CargarYGuardar::guardarEn(const std::string& ruta, host::FileSystem& sistema, host::Log* log) {
  if (guardadoRetenido) {
    anotar(log, "CargarYGuardar: save held back, " + citarRuta(ruta) +
                    " could not be read at the first load; progress stays in memory");
    return;
  }
  const Bytes bytes = codificarLegible(DatosAGuardar(registro()));
  if (copiaPendiente) {
    // Throws when the copy cannot be made, and then the file is not replaced either.
    if (const auto copia = conservarCopiaDanada(sistema, ruta))
      anotar(log, "CargarYGuardar: " + citarRuta(ruta) + " did not load; kept it as " +
                      citarRuta(*copia) + " before saving over it");
    copiaPendiente = false;
  }
  host::replaceWhole(sistema, ruta, bytes);
  ++guardados;
}

void CargarYGuardar::reiniciarEstadoDeClase() {
  primeraVez = true;
  guardadoRetenido = false;
  copiaPendiente = false;
  guardados = 0;
}

}  // namespace juegoquiz
