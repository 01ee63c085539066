// What the programs need of the game: its component classes, the embedded scene, the
// process-wide state and the figures the headless driver prints.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "host/Registry.h"

namespace juegoquiz {

// Every component class of the game, in one list.
void registrarComponentes(host::Registry& registry);

// The scene JuegoQuiz as built from the quiz content (assets/), embedded in the program.
extern const std::string_view kEscenaJuegoQuiz;
inline constexpr std::string_view kNombreEscena = "JuegoQuiz";

// The progress record by member names, for the driver's dump.
nlohmann::json registroComoJson();
// Saves completed in this process.
int guardadosCompletados();
// Process-wide state back to its values at process start.
void reiniciarProceso();

}  // namespace juegoquiz
