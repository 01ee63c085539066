// Writes MS-NRBF primitives into a byte buffer: single bytes, little-endian 32-bit integers
// and length-prefixed UTF-8 strings. Knows no record layout; the encoder composes them.
//
// Saves run on the main thread inside the frame that asked for them, so writing is kept to
// plain stores through a cursor: the caller sizes the buffer once from the most each record
// can take (maximoTexto), and nothing is checked or grown per byte. Stores through a byte
// pointer may alias anything in memory, which is why the cursor is a value the compiler can
// keep in a register and not a position inside a vector.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "game/persistence/Bytes.h"
#include "game/persistence/FormatoNrbf.h"

namespace juegoquiz::nrbf {

class EscritorNrbf {
 public:
  EscritorNrbf(std::uint8_t* destino, std::size_t capacidad)
      : p_(destino), fin_(destino + capacidad) {}

  void byte(std::uint8_t valor) { *hueco(1) = valor; }
  void registro(Registro tipo) { byte(static_cast<std::uint8_t>(tipo)); }
  void entero(std::int32_t valor) {
    const auto u = static_cast<std::uint32_t>(valor);
    std::uint8_t* p = hueco(4);
    p[0] = static_cast<std::uint8_t>(u);
    p[1] = static_cast<std::uint8_t>(u >> 8);
    p[2] = static_cast<std::uint8_t>(u >> 16);
    p[3] = static_cast<std::uint8_t>(u >> 24);
  }
  // Byte count as a 7-bit variable-length integer, then the bytes as they are: a code read
  // from an existing file goes back out unchanged, whatever its length.
  void texto(std::string_view valor) {
    assert(static_cast<std::size_t>(fin_ - p_) >= maximoTexto(valor.size()));
    for (auto largo = static_cast<std::uint32_t>(valor.size());; largo >>= 7) {
      if (largo < 0x80) {
        *p_++ = static_cast<std::uint8_t>(largo);
        break;
      }
      *p_++ = static_cast<std::uint8_t>(largo | 0x80);
    }
    bytes({reinterpret_cast<const std::uint8_t*>(valor.data()), valor.size()});
  }
  void bytes(VistaBytes valor) {
    if (!valor.empty()) std::memcpy(hueco(valor.size()), valor.data(), valor.size());
  }

  // Where the next byte goes: the end of what was written.
  std::uint8_t* cursor() const { return p_; }

  // The most a length-prefixed string of `largo` bytes takes.
  static constexpr std::size_t maximoTexto(std::size_t largo) { return 5 + largo; }

 private:
  std::uint8_t* hueco(std::size_t n) {
    assert(static_cast<std::size_t>(fin_ - p_) >= n);
    std::uint8_t* p = p_;
    p_ += n;
    return p;
  }

  std::uint8_t* p_;
  [[maybe_unused]] std::uint8_t* fin_;  // checked in debug builds only
};

}  // namespace juegoquiz::nrbf
