// The nine achievements in their fixed order: the order of every test, copy, award and
// display step. Each row joins the key the controller receives, the record flag (shared with
// the save file through kBanderasLogro), the panel flag, the notice and the two icons, and
// when it falls due: a band whose 25 codes are all "co", or a star count reached exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/achievements/LogrosScript.h"
#include "game/progress/RegistroProgreso.h"

namespace juegoquiz {

struct Campo {
  std::string_view nombre;
  host::ObjectRef LogrosScript::*objeto;
};

struct Logro {
  std::string_view clave;
  bool RegistroProgreso::*registro;
  std::string_view nombreBandera;  // the panel flag's field name
  bool LogrosScript::*bandera;
  Campo aviso;
  Campo icono;
  Campo bloqueado;
  // Due when band `banda` is all "co" (banda >= 0), or when the stars earned equal `estrellas`.
  int banda;
  std::int32_t estrellas;
};

inline constexpr int kSinBanda = -1;

inline constexpr std::array<Logro, 9> kLogros{{
    {"FacilCompleto",
     kBanderasLogro[0].miembro,
     "CompletoModoFacil",
     &LogrosScript::CompletoModoFacil,
     {"LogroCompletoModoFacil", &LogrosScript::LogroCompletoModoFacil},
     {"Logro1", &LogrosScript::Logro1},
     {"BloqueadoLogro1", &LogrosScript::BloqueadoLogro1},
     0,
     0},
    {"NormalCompleto",
     kBanderasLogro[1].miembro,
     "CompletoModoNormal",
     &LogrosScript::CompletoModoNormal,
     {"LogroCompletoModoNormal", &LogrosScript::LogroCompletoModoNormal},
     {"Logro2", &LogrosScript::Logro2},
     {"BloqueadoLogro2", &LogrosScript::BloqueadoLogro2},
     1,
     0},
    {"DificilCompleto",
     kBanderasLogro[2].miembro,
     "CompletoModoDificil",
     &LogrosScript::CompletoModoDificil,
     {"LogroCompletoModoDificil", &LogrosScript::LogroCompletoModoDificil},
     {"Logro3", &LogrosScript::Logro3},
     {"BloqueadoLogro3", &LogrosScript::BloqueadoLogro3},
     2,
     0},
    {"MuyDificilCompleto",
     kBanderasLogro[3].miembro,
     "CompletoModoMuyDificil",
     &LogrosScript::CompletoModoMuyDificil,
     {"LogroCompletoModoMuyDificil", &LogrosScript::LogroCompletoModoMuyDificil},
     {"Logro4", &LogrosScript::Logro4},
     {"BloqueadoLogro4", &LogrosScript::BloqueadoLogro4},
     3,
     0},
    {"FanaticoCompleto",
     kBanderasLogro[4].miembro,
     "CompletoModoFanatico",
     &LogrosScript::CompletoModoFanatico,
     {"LogroCompletoModoFanatico", &LogrosScript::LogroCompletoModoFanatico},
     {"Logro5", &LogrosScript::Logro5},
     {"BloqueadoLogro5", &LogrosScript::BloqueadoLogro5},
     4,
     0},
    {"NormalDesbloqueada",
     kBanderasLogro[5].miembro,
     "DesbloqueoDificultadNormal",
     &LogrosScript::DesbloqueoDificultadNormal,
     {"LogroDesbloqueoDificultadNormal", &LogrosScript::LogroDesbloqueoDificultadNormal},
     {"Logro6", &LogrosScript::Logro6},
     {"BloqueadoLogro6", &LogrosScript::BloqueadoLogro6},
     kSinBanda,
     20},
    {"DificilDesbloqueada",
     kBanderasLogro[6].miembro,
     "DesbloqueoDificultadDificil",
     &LogrosScript::DesbloqueoDificultadDificil,
     {"LogroDesbloqueoDificultadDificil", &LogrosScript::LogroDesbloqueoDificultadDificil},
     {"Logro7", &LogrosScript::Logro7},
     {"BloqueadoLogro7", &LogrosScript::BloqueadoLogro7},
     kSinBanda,
     40},
    {"MuyDificilDesbloqueada",
     kBanderasLogro[7].miembro,
     "DesbloqueoDificultadMuyDificil",
     &LogrosScript::DesbloqueoDificultadMuyDificil,
     {"LogroDesbloqueoDificultadMuyDificil", &LogrosScript::LogroDesbloqueoDificultadMuyDificil},
     {"Logro8", &LogrosScript::Logro8},
     {"BloqueadoLogro8", &LogrosScript::BloqueadoLogro8},
     kSinBanda,
     60},
    {"FanaticoDesbloqueada",
     kBanderasLogro[8].miembro,
     "DesbloqueoDificultadFanatico",
     &LogrosScript::DesbloqueoDificultadFanatico,
     {"LogroDesbloqueoDificultadFanatico", &LogrosScript::LogroDesbloqueoDificultadFanatico},
     {"Logro9", &LogrosScript::Logro9},
     {"BloqueadoLogro9", &LogrosScript::BloqueadoLogro9},
     kSinBanda,
     100},
}};

}  // namespace juegoquiz
