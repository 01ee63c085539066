#include "game/persistence/LectorNrbf.h"

#include <string>

#include "game/persistence/Errores.h"

namespace juegoquiz::nrbf {

void LectorNrbf::fallarEn(std::size_t posicion, std::string_view motivo) {
  throw ErrorDecodificacion("offset " + std::to_string(posicion) + ": " + std::string(motivo));
}

void LectorNrbf::faltan(std::string_view que) const {
  fallar("the stream ends inside " + std::string(que));
}

// At most five bytes, and the value must fit a non-negative 32-bit integer: the limits of the
// format's own readers.
std::uint32_t LectorNrbf::largoVariable() {
  const std::size_t inicio = posicion_;
  std::uint32_t valor = 0;
  for (int desplazamiento = 0; desplazamiento < 35; desplazamiento += 7) {
    exigir(1, "a string length");
    const std::uint8_t b = entrada_[posicion_++];
    valor |= std::uint32_t{b & 0x7Fu} << desplazamiento;
    if ((b & 0x80) == 0) {
      if (desplazamiento == 28 && b > 0x07) fallarEn(inicio, "string length beyond 2^31 - 1");
      return valor;
    }
  }
  fallarEn(inicio, "string length longer than five bytes");
}

std::string_view LectorNrbf::textoSinValidar() {
  const std::uint32_t largo = largoVariable();
  exigir(largo, "a string");
  std::string_view texto(reinterpret_cast<const char*>(entrada_.data() + posicion_), largo);
  posicion_ += largo;
  return texto;
}

std::string_view LectorNrbf::texto() {
  const std::size_t inicio = posicion_;
  const std::string_view valor = textoSinValidar();
  if (!esUtf8(valor)) fallarEn(inicio, "string is not UTF-8");
  return valor;
}

bool esUtf8(std::string_view texto) {
  const auto* p = reinterpret_cast<const unsigned char*>(texto.data());
  const auto* fin = p + texto.size();
  while (p < fin) {
    const unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int seguidos;
    unsigned char minimo = 0x80, maximo = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      seguidos = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      seguidos = 2;
      if (c == 0xE0) minimo = 0xA0;  // overlong
      if (c == 0xED) maximo = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      seguidos = 3;
      if (c == 0xF0) minimo = 0x90;  // overlong
      if (c == 0xF4) maximo = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    if (fin - p <= seguidos) return false;
    if (p[1] < minimo || p[1] > maximo) return false;
    for (int i = 2; i <= seguidos; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    p += seguidos + 1;
  }
  return true;
}

}  // namespace juegoquiz::nrbf
