// The two kinds of answer and everything a kind decides for its question: which counter
// grows, which label shows it, which mark and which cover appear, and the code recorded.
// Answer recording, board restoration and lost-star restoration all read this table, so the
// pairing of "co" with the tick and "in" with the cross is written once.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"

namespace juegoquiz {

struct TipoDeRespuesta {
  std::string_view codigo;  // the result code recorded, and the answer code's suffix
  std::int32_t RegistroProgreso::*contador;
  host::LabelRef GameManager::*etiqueta;
  ObjetosPorPregunta GameManager::*marca;
  ObjetosPorPregunta GameManager::*cubierta;
};

// "in" first: the order in which board restoration tests a question's code.
inline constexpr std::array<TipoDeRespuesta, 2> kTiposDeRespuesta{{
    {"in", &RegistroProgreso::EstrellasPerdidas, &GameManager::EstrellasPerdidasText,
     &GameManager::PalomaIncorrecto, &GameManager::BloqueadaIncorrecto},
    {"co", &RegistroProgreso::EstrellasGanadas, &GameManager::EstrellasGanadasText,
     &GameManager::PalomaCorrecto, &GameManager::BloqueadaCorrecto},
}};
inline constexpr const TipoDeRespuesta& kIncorrecta = kTiposDeRespuesta[0];
inline constexpr const TipoDeRespuesta& kCorrecta = kTiposDeRespuesta[1];

// Exact, case-sensitive comparison of the whole code; an absent code equals nothing.
inline bool tieneCodigo(const CodigoResultado& codigo, const TipoDeRespuesta& tipo) {
  return codigo && *codigo == tipo.codigo;
}

}  // namespace juegoquiz
