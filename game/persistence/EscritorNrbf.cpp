/*
 * Appends integers and length-prefixed strings to the end of salida_, low-order part first in
 * both.
 */
#include "game/persistence/EscritorNrbf.h"

namespace juegoquiz::nrbf {

void EscritorNrbf::entero(std::int32_t valor) {
  const auto u = static_cast<std::uint32_t>(valor);
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                             static_cast<std::uint8_t>(u >> 16),
                             static_cast<std::uint8_t>(u >> 24)};
  salida_.insert(salida_.end(), b, b + 4);
}

void EscritorNrbf::texto(std::string_view valor) {
  auto largo = static_cast<std::uint32_t>(valor.size());
  // Seven bits go out per pass, the high bit saying that more follow: 300 becomes AC 02, and an
  // empty string just 00.
  while (largo >= 0x80) {
    byte(static_cast<std::uint8_t>(largo | 0x80));
    largo >>= 7;
  }
  byte(static_cast<std::uint8_t>(largo));
  const auto* datos = reinterpret_cast<const std::uint8_t*>(valor.data());
  salida_.insert(salida_.end(), datos, datos + valor.size());
}

}  // namespace juegoquiz::nrbf
