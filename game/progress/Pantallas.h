// The seven screens of screen memory, in the one order in which they are noted, re-opened
// and dumped. The flag of screen i is the record's pantallasActivas[i].
#pragma once

#include <array>
#include <string_view>

#include "game/progress/GameManager.h"

namespace juegoquiz {

struct Pantalla {
  std::string_view nombre;  // the scene field and the object's name
  host::ObjectRef GameManager::*objeto;
  std::string_view bandera;  // the flag's name in dumps
};

inline constexpr std::array<Pantalla, 7> kPantallas{{
    {"MenuPrincipal", &GameManager::MenuPrincipal, "MenuPrincipalActivo"},
    {"SelectorDeDificultad", &GameManager::SelectorDeDificultad, "SelectorDeDificultadActivo"},
    {"DificultadPrincipiante", &GameManager::DificultadPrincipiante,
     "DificultadPrincipianteActivo"},
    {"DificultadNormal", &GameManager::DificultadNormal, "DificultadNormalActivo"},
    {"DificultadDificil", &GameManager::DificultadDificil, "DificultadDificilActivo"},
    {"DificultadMuyDificil", &GameManager::DificultadMuyDificil, "DificultadMuyDificilActivo"},
    {"DificultadFanatico", &GameManager::DificultadFanatico, "DificultadFanaticoActivo"},
}};

}  // namespace juegoquiz
