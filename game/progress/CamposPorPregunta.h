// The six per-question scene fields of GameManager: for question n the field named
// nombrePorPregunta(nombre, n) lands in (gm.*miembro)[n - 1].
#pragma once

#include <array>

#include "game/TablasDelJuego.h"
#include "game/progress/GameManager.h"

namespace juegoquiz {

struct CampoPorPregunta {
  const NombreConNumero& nombre;
  ObjetosPorPregunta GameManager::*miembro;
};

inline constexpr std::array<CampoPorPregunta, 6> kCamposPorPregunta{{
    {kPalomaCorrecto, &GameManager::PalomaCorrecto},
    {kPalomaIncorrecto, &GameManager::PalomaIncorrecto},
    {kBloqueadaCorrecto, &GameManager::BloqueadaCorrecto},
    {kBloqueadaIncorrecto, &GameManager::BloqueadaIncorrecto},
    {kTarjeta, &GameManager::Preguntas},
    {kDetallada, &GameManager::PreguntasDetalladas},
}};

}  // namespace juegoquiz
