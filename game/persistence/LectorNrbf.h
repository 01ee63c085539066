// Reads MS-NRBF primitives from bytes that came from a file, so nothing in them is trusted:
// every read checks what is left, a length is compared with the bytes that remain before
// anything is taken, and text must be UTF-8. Any fault throws ErrorDecodificacion naming the
// offset where it was found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/persistence/Bytes.h"
#include "game/persistence/FormatoNrbf.h"

namespace juegoquiz::nrbf {

class LectorNrbf {
 public:
  explicit LectorNrbf(VistaBytes entrada) : entrada_(entrada) {}

  std::uint8_t byte() {
    exigir(1, "a record");
    return entrada_[posicion_++];
  }
  std::int32_t entero() {
    exigir(4, "a 32-bit integer");
    const std::uint8_t* b = entrada_.data() + posicion_;
    posicion_ += 4;
    return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                     std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
  }
  // A length-prefixed string as a view into the input; valid while the input is.
  std::string_view texto();
  // The same, for strings that are only compared with known ASCII names: a name that matches
  // is valid UTF-8 already, and one that does not is rejected anyway.
  std::string_view textoSinValidar();

  std::size_t posicion() const { return posicion_; }
  bool alFinal() const { return posicion_ == entrada_.size(); }

  [[noreturn]] void fallar(std::string_view motivo) const { fallarEn(posicion_, motivo); }
  [[noreturn]] static void fallarEn(std::size_t posicion, std::string_view motivo);

 private:
  void exigir(std::size_t cuantos, std::string_view que) const {
    if (entrada_.size() - posicion_ < cuantos) faltan(que);
  }
  [[noreturn]] void faltan(std::string_view que) const;
  std::uint32_t largoVariable();

  VistaBytes entrada_;
  std::size_t posicion_ = 0;
};

// Well-formed UTF-8 as the format's writers produce it: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool esUtf8(std::string_view texto);

}  // namespace juegoquiz::nrbf
