// The seven screens of screen memory (kPantallasRecordadas), bound to the controller's members
// in the one order in which they are noted, re-opened and dumped. The flag of screen i is the
// record's pantallasActivas[i].
#pragma once

#include <array>

#include "game/TablasDelJuego.h"
#include "game/progress/GameManager.h"

namespace juegoquiz {

struct Pantalla {
  const PantallaRecordada& pantalla;  // its name (field and object) and its flag's name
  host::ObjectRef GameManager::*objeto;
};

inline constexpr std::array<Pantalla, kPantallasRecordadas.size()> kPantallas{{
    {kPantallasRecordadas[0], &GameManager::MenuPrincipal},
    {kPantallasRecordadas[1], &GameManager::SelectorDeDificultad},
    {kPantallasRecordadas[2], &GameManager::DificultadPrincipiante},
    {kPantallasRecordadas[3], &GameManager::DificultadNormal},
    {kPantallasRecordadas[4], &GameManager::DificultadDificil},
    {kPantallasRecordadas[5], &GameManager::DificultadMuyDificil},
    {kPantallasRecordadas[6], &GameManager::DificultadFanatico},
}};

}  // namespace juegoquiz
