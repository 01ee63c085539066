// The progress record: the whole of the game's state that outlives a reload of the scene.
// Scene objects and components are rebuilt at every load; this record is not, which is why
// it is one process-wide object and not a member of any component. Only the process start
// (or the driver's `restart`, through reiniciarProceso) puts it back to its start values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/TablasDelJuego.h"
#include "game/progress/Preguntas.h"

namespace juegoquiz {

class GameManager;

// A result code: "co" answered right, "in" answered wrong; "" or absent not answered. Any
// other text (a save file may hold one) also counts as not answered, and is kept as it is.
using CodigoResultado = std::optional<std::string>;

inline bool esCorrecta(const CodigoResultado& c) {
  return c && *c == "co";
}
inline bool esIncorrecta(const CodigoResultado& c) {
  return c && *c == "in";
}

struct RegistroProgreso {
  std::int32_t EstrellasGanadas = 0;
  std::int32_t EstrellasPerdidas = 0;
  // Pregunta{n}CorrectaIncorrecta at [n - 1]; its name comes from nombreCodigo(n).
  std::array<CodigoResultado, kPreguntas> CorrectaIncorrecta{};

  bool ModoFacilCompleto = false;
  bool ModoNormalCompleto = false;
  bool ModoDificilCompleto = false;
  bool ModoMuyDificilCompleto = false;
  bool ModoFanaticoCompleto = false;
  bool DificultadNormalDesbloqueada = false;
  bool DificultadDificilDesbloqueada = false;
  bool DificultadMuyDificilDesbloqueada = false;
  bool DificultadFanaticoDesbloqueada = false;

  CodigoResultado& codigo(int n) { return CorrectaIncorrecta[static_cast<std::size_t>(n - 1)]; }
  const CodigoResultado& codigo(int n) const {
    return CorrectaIncorrecta[static_cast<std::size_t>(n - 1)];
  }

  // The controller of the scene now loaded; set at every start-up, never saved.
  GameManager* gameManager = nullptr;

 private:
  friend class GameManager;
  friend void reiniciarProceso();

  // Screens noted by VerificarCanvasActivo for the start-up after its reload; never saved.
  std::array<bool, kPantallasRecordadas.size()> pantallasActivas{};
};

// "Pregunta7CorrectaIncorrecta": the member name of question n's code, in the save file and
// in dumps.
std::string nombreCodigo(int n);

// The nine achievement flags in their fixed order (kLogros): the order of the save file
// (positions 128 to 136), of the achievements and of every copy between record and panel.
struct BanderaLogro {
  std::string_view nombre;
  bool RegistroProgreso::*miembro;
};
inline constexpr std::array<BanderaLogro, kLogros.size()> kBanderasLogro{{
    {kLogros[0].bandera, &RegistroProgreso::ModoFacilCompleto},
    {kLogros[1].bandera, &RegistroProgreso::ModoNormalCompleto},
    {kLogros[2].bandera, &RegistroProgreso::ModoDificilCompleto},
    {kLogros[3].bandera, &RegistroProgreso::ModoMuyDificilCompleto},
    {kLogros[4].bandera, &RegistroProgreso::ModoFanaticoCompleto},
    {kLogros[5].bandera, &RegistroProgreso::DificultadNormalDesbloqueada},
    {kLogros[6].bandera, &RegistroProgreso::DificultadDificilDesbloqueada},
    {kLogros[7].bandera, &RegistroProgreso::DificultadMuyDificilDesbloqueada},
    {kLogros[8].bandera, &RegistroProgreso::DificultadFanaticoDesbloqueada},
}};

// The one process-wide record.
RegistroProgreso& registro();

// Back to the values of a process start: counters 0, codes absent, flags false, no
// controller; also every other process-wide value of the game (the save component's
// first-load flag). The headless driver's `restart` and the tests use it.
void reiniciarProceso();

}  // namespace juegoquiz
