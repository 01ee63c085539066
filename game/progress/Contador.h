// Writes a star counter into its label in decimal. The digits go through a stack buffer, so
// only the label's own text may grow.
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

#include "host/SceneObject.h"

namespace juegoquiz {

inline void escribirContador(const host::LabelRef& etiqueta, std::int32_t valor) {
  char digitos[12];  // "-2147483648" and room to spare
  const auto fin = std::to_chars(digitos, digitos + sizeof digitos, valor).ptr;
  etiqueta.setText(std::string_view(digitos, static_cast<std::size_t>(fin - digitos)));
}

}  // namespace juegoquiz
