// The save record: the 136 members of the progress record that outlive the process, and
// nothing else. It exists only inside one load or one save, so that the file and the record in
// memory meet at a single copy in each direction.
#pragma once

#include <array>
#include <cstdint>

#include "game/progress/RegistroProgreso.h"

namespace juegoquiz {

struct DatosAGuardar {
  std::int32_t EstrellasGanadas = 0;
  std::int32_t EstrellasPerdidas = 0;
  // Pregunta{n}CorrectaIncorrecta at [n - 1], absent and "" kept apart; each starts absent.
  std::array<CodigoResultado, kPreguntas> CorrectaIncorrecta;
  // The achievement flags at the positions of kLogros.
  std::array<bool, kLogros.size()> Banderas{};

  DatosAGuardar() = default;
  // Member to member from the record; the controller is not an input, the record is.
  explicit DatosAGuardar(const RegistroProgreso& registro);

  // What the first load makes when there is no file: counters 0, every code "" (answered
  // nothing, but present), flags false.
  static DatosAGuardar nuevaPartida();

  // Writes the 136 members into the record and touches nothing else of it.
  void copiarEn(RegistroProgreso& registro) const;

  friend bool operator==(const DatosAGuardar&, const DatosAGuardar&) = default;
};

}  // namespace juegoquiz
