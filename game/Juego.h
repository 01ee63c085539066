// What the programs need of the game: its component classes, the embedded scene, the
// process-wide state and the figures the headless driver prints.
#pragma once

#include <string_view>

#include "host/Registry.h"

namespace juegoquiz {

// Every component class of the game, each by the table beside its class, from the one list
// in Juego.cpp.
void declararClases(host::Registry& registry);

// The scene JuegoQuiz (kNombreEscena) as JSON text, built from the quiz content (assets/) and
// embedded in the program.
extern const std::string_view kEscenaEnJson;

// Saves completed in this process. (The record as JSON: game/progress/RegistroComoJson.h;
// reiniciarProceso: game/progress/RegistroProgreso.h.)
int guardadosHechos();

}  // namespace juegoquiz
