// The one list of the game's component classes, and the process-wide state the programs reset
// and read.
#include "game/Juego.h"

#include "game/achievements/LogrosScript.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"
#include "game/screens/DestruirObjetoScript.h"
#include "game/screens/DestruirSoundScript.h"
#include "game/screens/MasJuegosScript.h"
#include "game/screens/MiniJuegoScript.h"
#include "game/screens/PanelPreguntasScript.h"
#include "game/screens/PanelSolucionScript.h"
#include "game/screens/PantallasCorrectoIncorrectoScript.h"
#include "game/screens/PistaSolucionScript.h"
#include "game/screens/SoundsManager.h"

namespace juegoquiz {

void declararClases(host::Registry& registry) {
  for (const auto tabla :
       {&GameManager::tabla, &CargarYGuardar::tabla, &LogrosScript::tabla, &MiniJuegoScript::tabla,
        &PistaSolucionScript::tabla, &PanelSolucionScript::tabla, &SoundsManager::tabla,
        &PantallasCorrectoIncorrectoScript::tabla, &DestruirObjetoScript::tabla,
        &DestruirSoundScript::tabla, &PanelPreguntasScript::tabla, &MasJuegosScript::tabla})
    registry.add(tabla());
}

// Process start, again: every process-wide value of the game back to where a new process
// begins. The driver's `restart` and the tests rely on it to stand for a new launch.
void reiniciarProceso() {
  registro() = {};
  CargarYGuardar::reiniciarEstadoDeClase();
}

int guardadosHechos() {
  return static_cast<int>(CargarYGuardar::guardadosCompletados());
}

}  // namespace juegoquiz
