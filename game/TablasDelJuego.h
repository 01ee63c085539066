// The game's names and thresholds, in one place and with no host type in sight: the names that
// scene data and the save file use for the game's fixed sets (the scene, the per-question
// objects, the bands and their gates, the screens of screen memory, the achievements, the
// store apps) and the numbers its rules turn on. The game's classes bind these rows to their
// members (Compuertas.h, Pantallas.h, Logros.h, CamposPorPregunta.h, MasJuegosScript.h); the
// scene generator (assets/generator) builds the scene from the same rows. Neither restates them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/progress/Preguntas.h"

namespace juegoquiz {

// ---- The scene ----

// The one scene of the game, by name: what every reload asks for.
inline constexpr std::string_view kNombreEscena = "JuegoQuiz";

// From this many stars earned the completion panel appears at start-up.
inline constexpr std::int32_t kEstrellasJuegoCompletado = 125;

// ---- Per-question names ----

// A name with the question's number inside: nombrePorPregunta(kPalomaCorrecto, 7) ==
// "Pregunta7PalomaCorrecto".
struct NombreConNumero {
  std::string_view antes;
  std::string_view despues;
};

inline std::string nombrePorPregunta(const NombreConNumero& nombre, int n) {
  return nombrePorPregunta(nombre.antes, n, nombre.despues);
}

// GameManager's six per-question fields, and the objects of the scene they name.
inline constexpr NombreConNumero kPalomaCorrecto{"Pregunta", "PalomaCorrecto"};      // the tick
inline constexpr NombreConNumero kPalomaIncorrecto{"Pregunta", "PalomaIncorrecto"};  // the cross
inline constexpr NombreConNumero kBloqueadaCorrecto{"Pantalla", "BloqueadaCorrecto"};
inline constexpr NombreConNumero kBloqueadaIncorrecto{"Pantalla", "BloqueadaIncorrecto"};
inline constexpr NombreConNumero kTarjeta{"Pregunta", ""};  // the question's tile on its band
inline constexpr NombreConNumero kDetallada{"Pregunta", "Detallada"};  // its own screen
// The question's result code: a member of the save record and of the dump.
inline constexpr NombreConNumero kCodigoDePregunta{"Pregunta", "CorrectaIncorrecta"};

// ---- Bands and their gates ----

struct Dificultad {
  std::string_view pantalla;  // the band's screen: GameManager's field and the object's name
  std::string_view peticion;  // GameManager's operation that asks for it; band 0 has none
  std::int32_t estrellas;     // stars earned that open it, at least
  std::string_view abierta;   // the selector's marks of the band open and locked; band 4's drop
  std::string_view cerrada;   // the final "o" of Fanatico, as the scene names them
};

inline constexpr std::array<Dificultad, kBandas> kDificultades{{
    {"DificultadPrincipiante", "", 0, "", ""},
    {"DificultadNormal", "IniciarDificultadNormal", 20, "NormalDesbloqueado", "NormalBloqueado"},
    {"DificultadDificil", "IniciarDificultadDificil", 40, "DificilDesbloqueado",
     "DificilBloqueado"},
    {"DificultadMuyDificil", "IniciarDificultadMuyDificil", 60, "MuyDificilDesbloqueado",
     "MuyDificilBloqueado"},
    {"DificultadFanatico", "IniciarDificultadFanatico", 100, "FanaticDesbloqueado",
     "FanaticBloqueado"},
}};

// ---- Screen memory ----

inline constexpr std::string_view kMenuPrincipal = "MenuPrincipal";
inline constexpr std::string_view kSelectorDeDificultad = "SelectorDeDificultad";

struct PantallaRecordada {
  std::string_view nombre;   // GameManager's field and the object's name
  std::string_view bandera;  // the flag's name in dumps
};

// The seven screens in the one order in which they are noted, re-opened and dumped.
inline constexpr std::array<PantallaRecordada, 2 + kBandas> kPantallasRecordadas{{
    {kMenuPrincipal, "MenuPrincipalActivo"},
    {kSelectorDeDificultad, "SelectorDeDificultadActivo"},
    {kDificultades[0].pantalla, "DificultadPrincipianteActivo"},
    {kDificultades[1].pantalla, "DificultadNormalActivo"},
    {kDificultades[2].pantalla, "DificultadDificilActivo"},
    {kDificultades[3].pantalla, "DificultadMuyDificilActivo"},
    {kDificultades[4].pantalla, "DificultadFanaticoActivo"},
}};

// ---- Achievements ----

inline constexpr int kSinBanda = -1;

// The nine achievements in their fixed order: the order of the save file's flags (positions
// 128 to 136), of every test, copy, award and display step.
struct Logro {
  std::string_view clave;         // what the panel sends with "LogrosDesbloqueados"
  std::string_view bandera;       // the record's flag: its member in the save file and dumps
  std::string_view banderaPanel;  // LogrosScript's copy of the flag
  std::string_view aviso;         // the notice shown on award
  std::string_view icono;         // the earned icon in the list of achievements
  std::string_view bloqueado;     // the locked icon
  // Due when band `banda` is all "co" (banda >= 0), or when the stars earned equal `estrellas`.
  int banda;
  std::int32_t estrellas;
};

inline constexpr std::array<Logro, 9> kLogros{{
    {"FacilCompleto", "ModoFacilCompleto", "CompletoModoFacil", "LogroCompletoModoFacil", "Logro1",
     "BloqueadoLogro1", 0, 0},
    {"NormalCompleto", "ModoNormalCompleto", "CompletoModoNormal", "LogroCompletoModoNormal",
     "Logro2", "BloqueadoLogro2", 1, 0},
    {"DificilCompleto", "ModoDificilCompleto", "CompletoModoDificil", "LogroCompletoModoDificil",
     "Logro3", "BloqueadoLogro3", 2, 0},
    {"MuyDificilCompleto", "ModoMuyDificilCompleto", "CompletoModoMuyDificil",
     "LogroCompletoModoMuyDificil", "Logro4", "BloqueadoLogro4", 3, 0},
    {"FanaticoCompleto", "ModoFanaticoCompleto", "CompletoModoFanatico",
     "LogroCompletoModoFanatico", "Logro5", "BloqueadoLogro5", 4, 0},
    // Each opening threshold, reached exactly.
    {"NormalDesbloqueada", "DificultadNormalDesbloqueada", "DesbloqueoDificultadNormal",
     "LogroDesbloqueoDificultadNormal", "Logro6", "BloqueadoLogro6", kSinBanda,
     kDificultades[1].estrellas},
    {"DificilDesbloqueada", "DificultadDificilDesbloqueada", "DesbloqueoDificultadDificil",
     "LogroDesbloqueoDificultadDificil", "Logro7", "BloqueadoLogro7", kSinBanda,
     kDificultades[2].estrellas},
    {"MuyDificilDesbloqueada", "DificultadMuyDificilDesbloqueada", "DesbloqueoDificultadMuyDificil",
     "LogroDesbloqueoDificultadMuyDificil", "Logro8", "BloqueadoLogro8", kSinBanda,
     kDificultades[3].estrellas},
    {"FanaticoDesbloqueada", "DificultadFanaticoDesbloqueada", "DesbloqueoDificultadFanatico",
     "LogroDesbloqueoDificultadFanatico", "Logro9", "BloqueadoLogro9", kSinBanda,
     kDificultades[4].estrellas},
}};

// The position in kLogros of the achievement whose record flag is named `bandera`
// ("ModoFacilCompleto"), or kLogros.size() when none is.
constexpr std::size_t logroDeBandera(std::string_view bandera) {
  std::size_t i = 0;
  while (i < kLogros.size() && kLogros[i].bandera != bandera) ++i;
  return i;
}

// ---- The maker's other quiz apps ----

struct JuegoDeLaTienda {
  std::string_view operacion;  // MasJuegosScript's operation that opens its page
  std::string_view paquete;    // its package identifier on the store
};

inline constexpr std::array<JuegoDeLaTienda, 5> kMasJuegos{{
    {"Q1_Brisquel", "com.Pellovant.Brisquel"},
    {"Q2_Ondravik", "com.Pellovant.Ondravik"},
    {"Q3_Fenmora", "com.Pellovant.Fenmora"},
    {"Q4_Gastrelle", "com.Pellovant.Gastrelle"},
    {"Q5_Ylvatto", "com.Pellovant.Ylvatto"},
}};

}  // namespace juegoquiz
