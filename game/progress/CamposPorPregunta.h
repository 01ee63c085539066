// The six per-question scene fields of GameManager: for question n the field is named
// nombrePorPregunta(antes, n, despues) and lands in (gm.*miembro)[n - 1].
#pragma once

#include <array>
#include <string_view>

#include "game/progress/GameManager.h"

namespace juegoquiz {

struct CampoPorPregunta {
  std::string_view antes;
  std::string_view despues;
  ObjetosPorPregunta GameManager::*miembro;
};

inline constexpr std::array<CampoPorPregunta, 6> kCamposPorPregunta{{
    {"Pregunta", "PalomaCorrecto", &GameManager::PalomaCorrecto},
    {"Pregunta", "PalomaIncorrecto", &GameManager::PalomaIncorrecto},
    {"Pantalla", "BloqueadaCorrecto", &GameManager::BloqueadaCorrecto},
    {"Pantalla", "BloqueadaIncorrecto", &GameManager::BloqueadaIncorrecto},
    {"Pregunta", "", &GameManager::Preguntas},
    {"Pregunta", "Detallada", &GameManager::PreguntasDetalladas},
}};

}  // namespace juegoquiz
