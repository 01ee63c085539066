// The one ordered list of the save record's members: position in the file, name and where
// the value lives in DatosAGuardar. The encoder writes the class record and the values from
// it and the decoder matches names against it, so the two cannot drift apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/persistence/DatosAGuardar.h"

namespace juegoquiz {

enum class TipoMiembro : std::uint8_t { Contador, Codigo, Bandera };

struct MiembroGuardado {
  std::string nombre;
  TipoMiembro tipo;
  std::int32_t DatosAGuardar::*contador = nullptr;  // Contador
  std::size_t indice = 0;  // Codigo: question − 1; Bandera: position in kLogros
};

// The two counters by their names; the codes are named by nombreCodigo, the flags by
// kLogros.
inline constexpr std::array<std::string_view, 2> kNombresContadores{"EstrellasGanadas",
                                                                    "EstrellasPerdidas"};

inline constexpr std::size_t kMiembrosGuardados =
    kNombresContadores.size() + kPreguntas + kLogros.size();

// Counters, then the 125 codes in question order, then the nine flags: the order of the file.
const std::array<MiembroGuardado, kMiembrosGuardados>& miembrosGuardados();

}  // namespace juegoquiz
