// The component classes of the side screens, for the game's one registry (game/Registro.cpp).
#pragma once

#include "host/Registry.h"

namespace juegoquiz {

// Adds MiniJuegoScript, PistaSolucionScript, PanelSolucionScript, SoundsManager,
// PantallasCorrectoIncorrectoScript, DestruirObjetoScript, DestruirSoundScript,
// PanelPreguntasScript and MasJuegosScript. A second call throws, as any duplicate does.
void registrarPantallas(host::Registry& registry);

}  // namespace juegoquiz
