#include "game/persistence/CargarYGuardar.h"

#include "host/Host.h"

namespace juegoquiz {

void CargarYGuardar::onCreate() {
  // The literal brings the separator: the folder's path has none at its end.
  rutaArchivo = host().services().dataFolder->path() + "/datos.dat";
  if (primeraVez) Cargar();
}

void CargarYGuardar::Cargar() {
  cargarDesde(rutaArchivo, sistema(), host().services().log);
}

void CargarYGuardar::Guardar(GameManager& /*gameManager*/) {
  guardarEn(rutaArchivo, sistema(), host().services().log);
}

void registrarCargarYGuardar(host::Registry& registry) {
  registry.add(host::ClassBuilder<CargarYGuardar>("CargarYGuardar")
                   .method("Cargar", &CargarYGuardar::Cargar)
                   .build());
}

}  // namespace juegoquiz
