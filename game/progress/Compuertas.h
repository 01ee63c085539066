// The gates of bands 1 to 4: each band's names and stars (kDificultades) bound to the
// controller's members for its screen and its open and locked marks. Band 0 is always open and
// has no gate.
#pragma once

#include <array>

#include "game/TablasDelJuego.h"
#include "game/progress/GameManager.h"

namespace juegoquiz {

struct Compuerta {
  const Dificultad& banda;  // its request operation, the stars it needs and the names below
  host::ObjectRef GameManager::*pantalla;
  host::ObjectRef GameManager::*abierta;
  host::ObjectRef GameManager::*cerrada;
};

inline constexpr std::array<Compuerta, kBandas - 1> kCompuertas{{
    {kDificultades[1], &GameManager::DificultadNormal, &GameManager::NormalDesbloqueado,
     &GameManager::NormalBloqueado},
    {kDificultades[2], &GameManager::DificultadDificil, &GameManager::DificilDesbloqueado,
     &GameManager::DificilBloqueado},
    {kDificultades[3], &GameManager::DificultadMuyDificil, &GameManager::MuyDificilDesbloqueado,
     &GameManager::MuyDificilBloqueado},
    {kDificultades[4], &GameManager::DificultadFanatico, &GameManager::FanaticDesbloqueado,
     &GameManager::FanaticBloqueado},
}};

}  // namespace juegoquiz
