// The nine achievements (kLogros: key, flag names, notice and icons, when each falls due)
// bound to the members each one touches: the record's flag (shared with the save file through
// kBanderasLogro), the panel's copy of it, the notice and the two icons. One row per
// achievement, in kLogros order, which is the order of every test, copy, award and display
// step.
#pragma once

#include <array>

#include "game/TablasDelJuego.h"
#include "game/achievements/LogrosScript.h"
#include "game/progress/RegistroProgreso.h"

namespace juegoquiz {

struct MiembrosDeLogro {
  const Logro& logro;
  bool RegistroProgreso::*registro;
  bool LogrosScript::*bandera;
  host::ObjectRef LogrosScript::*aviso;
  host::ObjectRef LogrosScript::*icono;
  host::ObjectRef LogrosScript::*bloqueado;
};

inline constexpr std::array<MiembrosDeLogro, kLogros.size()> kMiembrosDeLogros{{
    {kLogros[0], kBanderasLogro[0].miembro, &LogrosScript::CompletoModoFacil,
     &LogrosScript::LogroCompletoModoFacil, &LogrosScript::Logro1, &LogrosScript::BloqueadoLogro1},
    {kLogros[1], kBanderasLogro[1].miembro, &LogrosScript::CompletoModoNormal,
     &LogrosScript::LogroCompletoModoNormal, &LogrosScript::Logro2, &LogrosScript::BloqueadoLogro2},
    {kLogros[2], kBanderasLogro[2].miembro, &LogrosScript::CompletoModoDificil,
     &LogrosScript::LogroCompletoModoDificil, &LogrosScript::Logro3,
     &LogrosScript::BloqueadoLogro3},
    {kLogros[3], kBanderasLogro[3].miembro, &LogrosScript::CompletoModoMuyDificil,
     &LogrosScript::LogroCompletoModoMuyDificil, &LogrosScript::Logro4,
     &LogrosScript::BloqueadoLogro4},
    {kLogros[4], kBanderasLogro[4].miembro, &LogrosScript::CompletoModoFanatico,
     &LogrosScript::LogroCompletoModoFanatico, &LogrosScript::Logro5,
     &LogrosScript::BloqueadoLogro5},
    {kLogros[5], kBanderasLogro[5].miembro, &LogrosScript::DesbloqueoDificultadNormal,
     &LogrosScript::LogroDesbloqueoDificultadNormal, &LogrosScript::Logro6,
     &LogrosScript::BloqueadoLogro6},
    {kLogros[6], kBanderasLogro[6].miembro, &LogrosScript::DesbloqueoDificultadDificil,
     &LogrosScript::LogroDesbloqueoDificultadDificil, &LogrosScript::Logro7,
     &LogrosScript::BloqueadoLogro7},
    {kLogros[7], kBanderasLogro[7].miembro, &LogrosScript::DesbloqueoDificultadMuyDificil,
     &LogrosScript::LogroDesbloqueoDificultadMuyDificil, &LogrosScript::Logro8,
     &LogrosScript::BloqueadoLogro8},
    {kLogros[8], kBanderasLogro[8].miembro, &LogrosScript::DesbloqueoDificultadFanatico,
     &LogrosScript::LogroDesbloqueoDificultadFanatico, &LogrosScript::Logro9,
     &LogrosScript::BloqueadoLogro9},
}};

}  // namespace juegoquiz
