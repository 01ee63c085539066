// The gates of bands 1 to 4: the request operation, the stars it needs (at least), the band's
// screen and its open and locked marks. Band 0 is always open and has no gate.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/progress/GameManager.h"

namespace juegoquiz {

struct Marca {
  std::string_view nombre;
  host::ObjectRef GameManager::*objeto;
};

struct Compuerta {
  std::string_view peticion;
  void (GameManager::*metodo)();
  std::int32_t estrellas;
  host::ObjectRef GameManager::*pantalla;
  Marca abierta;
  Marca cerrada;  // band 4's marks drop the final "o" of Fanatico: the scene's names
};

inline constexpr std::array<Compuerta, 4> kCompuertas{{
    {"IniciarDificultadNormal",
     &GameManager::IniciarDificultadNormal,
     20,
     &GameManager::DificultadNormal,
     {"NormalDesbloqueado", &GameManager::NormalDesbloqueado},
     {"NormalBloqueado", &GameManager::NormalBloqueado}},
    {"IniciarDificultadDificil",
     &GameManager::IniciarDificultadDificil,
     40,
     &GameManager::DificultadDificil,
     {"DificilDesbloqueado", &GameManager::DificilDesbloqueado},
     {"DificilBloqueado", &GameManager::DificilBloqueado}},
    {"IniciarDificultadMuyDificil",
     &GameManager::IniciarDificultadMuyDificil,
     60,
     &GameManager::DificultadMuyDificil,
     {"MuyDificilDesbloqueado", &GameManager::MuyDificilDesbloqueado},
     {"MuyDificilBloqueado", &GameManager::MuyDificilBloqueado}},
    {"IniciarDificultadFanatico",
     &GameManager::IniciarDificultadFanatico,
     100,
     &GameManager::DificultadFanatico,
     {"FanaticDesbloqueado", &GameManager::FanaticDesbloqueado},
     {"FanaticBloqueado", &GameManager::FanaticBloqueado}},
}};

}  // namespace juegoquiz
