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

  // The nine achievement flags, at the positions of kLogros: Logros[i] is the member named
  // kLogros[i].bandera ("ModoFacilCompleto") in the save file and in dumps.
  std::array<bool, kLogros.size()> Logros{};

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

// The one process-wide record.
RegistroProgreso& registro();

// Back to the values of a process start: counters 0, codes absent, flags false, no
// controller; also every other process-wide value of the game (the save component's
// first-load flag). The headless driver's `restart` and the tests use it.
void reiniciarProceso();

}  // namespace juegoquiz
