#include "game/persistence/EscritorJson.h"

#include <charconv>

namespace juegoquiz {

namespace {

// What a lead byte announces: the length of its character and the range its second byte must
// fall in, which rules out overlong forms, surrogates and code points above U+10FFFF (the same
// rule as the save file's). Length 0: no character starts with this byte.
struct Anuncio {
  std::size_t largo;
  unsigned char minimo = 0x80, maximo = 0xBF;
};

Anuncio anuncioDe(unsigned char c) {
  if (c < 0x80) return {1};
  if (c >= 0xC2 && c <= 0xDF) return {2};
  if (c == 0xE0) return {3, 0xA0, 0xBF};
  if (c == 0xED) return {3, 0x80, 0x9F};
  if (c >= 0xE1 && c <= 0xEF) return {3};
  if (c == 0xF0) return {4, 0x90, 0xBF};
  if (c == 0xF4) return {4, 0x80, 0x8F};
  if (c >= 0xF1 && c <= 0xF3) return {4};
  return {0};
}

// How many bytes at the start of `s` belong to the character its lead announces: all of them
// for a whole character, fewer for a broken one (the lead and the bytes that still fit, as one
// U+FFFD stands for them), at least one.
std::size_t bytesDelCaracter(std::string_view s, bool& entero) {
  const Anuncio a = anuncioDe(static_cast<unsigned char>(s[0]));
  std::size_t n = 1;
  for (; n < a.largo && n < s.size(); ++n) {
    const auto b = static_cast<unsigned char>(s[n]);
    const bool cabe = n == 1 ? b >= a.minimo && b <= a.maximo : (b & 0xC0) == 0x80;
    if (!cabe) break;
  }
  entero = a.largo != 0 && n == a.largo;
  return n;
}

}  // namespace

void EscritorJson::abrirObjeto() {
  salida_ += '{';
  primero_ = true;
}

void EscritorJson::cerrarObjeto() {
  if (estilo_ == EstiloJson::Sangrado && !primero_) salida_ += '\n';
  salida_ += '}';
  primero_ = false;
}

EscritorJson& EscritorJson::clave(std::string_view nombre) {
  if (!primero_) salida_ += ',';
  if (estilo_ == EstiloJson::Sangrado) salida_ += "\n  ";
  primero_ = false;
  cadena(nombre);
  salida_ += estilo_ == EstiloJson::Sangrado ? ": " : ":";
  return *this;
}

void EscritorJson::entero(std::int64_t valor) {
  char digitos[24];
  const auto fin = std::to_chars(digitos, digitos + sizeof digitos, valor).ptr;
  salida_.append(digitos, fin);
}

void EscritorJson::booleano(bool valor) {
  salida_ += valor ? "true" : "false";
}

void EscritorJson::nulo() {
  salida_ += "null";
}

void EscritorJson::texto(std::string_view valor) {
  cadena(valor);
}

void EscritorJson::cadena(std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  salida_ += '"';
  while (!s.empty()) {
    const auto c = static_cast<unsigned char>(s[0]);
    std::size_t n = 1;
    switch (c) {
      case '"':
        salida_ += "\\\"";
        break;
      case '\\':
        salida_ += "\\\\";
        break;
      case '\b':
        salida_ += "\\b";
        break;
      case '\f':
        salida_ += "\\f";
        break;
      case '\n':
        salida_ += "\\n";
        break;
      case '\r':
        salida_ += "\\r";
        break;
      case '\t':
        salida_ += "\\t";
        break;
      default:
        if (c < 0x20) {
          salida_ += "\\u00";
          salida_ += kHex[c >> 4];
          salida_ += kHex[c & 0xF];
        } else {
          bool entero = false;
          n = bytesDelCaracter(s, entero);
          if (entero)
            salida_.append(s.data(), n);
          else
            salida_ += "\xEF\xBF\xBD";
        }
    }
    s.remove_prefix(n);
  }
  salida_ += '"';
}

}  // namespace juegoquiz
