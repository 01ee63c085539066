// Save records the tests share: the ones whose files the layout describes, and one that holds
// every kind of value a file can carry.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "game/persistence/DatosAGuardar.h"

namespace juegoquiz::prueba {

// After the answer "7co" on a fresh record.
inline DatosAGuardar conSieteCorrecta() {
  DatosAGuardar d = DatosAGuardar::nuevaPartida();
  d.EstrellasGanadas = 1;
  d.CorrectaIncorrecta[6] = "co";
  return d;
}

// Every question right, every achievement awarded.
inline DatosAGuardar todoCompleto() {
  DatosAGuardar d;
  d.EstrellasGanadas = 125;
  d.CorrectaIncorrecta.fill(std::string("co"));
  d.Banderas.fill(true);
  return d;
}

// Codes absent and empty, texts no writer of this game makes (capitals, spaces, non-ASCII,
// a length that needs two and three prefix bytes), counters at the ends of their range.
inline DatosAGuardar variado() {
  DatosAGuardar d;
  d.EstrellasGanadas = std::numeric_limits<std::int32_t>::min();
  d.EstrellasPerdidas = std::numeric_limits<std::int32_t>::max();
  const std::string textos[] = {"co",
                                "in",
                                "",
                                "CO",
                                " co",
                                "ñandú",
                                "日本語",
                                "😀",
                                std::string(128, 'x'),
                                std::string(20000, 'y')};
  for (std::size_t i = 0; i < d.CorrectaIncorrecta.size(); ++i) {
    if (i % 7 == 3) continue;  // absent
    d.CorrectaIncorrecta[i] = textos[(i * 5 + i / 3) % std::size(textos)];
  }
  for (std::size_t i = 0; i < d.Banderas.size(); ++i) d.Banderas[i] = i % 2 == 0;
  return d;
}

}  // namespace juegoquiz::prueba
