// Process start, again: every process-wide value of the game back to where a new process
// begins. The driver's `restart` and the tests rely on it to stand for a new launch.
#include "game/Juego.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/progress/RegistroProgreso.h"

namespace juegoquiz {

void reiniciarProceso() {
  registro() = {};
  CargarYGuardar::reiniciarEstadoDeClase();
}

int guardadosHechos() {
  return static_cast<int>(CargarYGuardar::guardadosCompletados());
}

}  // namespace juegoquiz
