// Appends MS-NRBF primitives to a byte buffer: single bytes, little-endian 32-bit integers and
// length-prefixed UTF-8 strings. Knows no record layout; the encoder composes them.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/persistence/Bytes.h"
#include "game/persistence/FormatoNrbf.h"

namespace juegoquiz::nrbf {

class EscritorNrbf {
 public:
  explicit EscritorNrbf(Bytes& salida) : salida_(salida) {}

  void byte(std::uint8_t valor) { salida_.push_back(valor); }
  void registro(Registro tipo) { byte(static_cast<std::uint8_t>(tipo)); }
  void entero(std::int32_t valor);
  // Byte count as a 7-bit variable-length integer, then the bytes as they are: a code read
  // from an existing file goes back out unchanged, whatever its length.
  void texto(std::string_view valor);
  void bytes(VistaBytes valor) { salida_.insert(salida_.end(), valor.begin(), valor.end()); }

 private:
  Bytes& salida_;
};

}  // namespace juegoquiz::nrbf
