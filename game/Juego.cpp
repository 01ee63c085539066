// The one list of the game's component classes.
#include "game/Juego.h"

#include "game/achievements/RegistroLogros.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/progress/RegistroComponentes.h"
#include "game/screens/RegistroPantallas.h"

namespace juegoquiz {

void registrarComponentes(host::Registry& registry) {
  registrarProgreso(registry);
  registrarCargarYGuardar(registry);
  registrarLogros(registry);
  registrarPantallas(registry);
}

}  // namespace juegoquiz
