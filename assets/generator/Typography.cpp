#include "assets/generator/Typography.h"

#include <cstdio>

namespace contenido {

namespace {

// Decodes one code point at `i` and moves `i` past it; anything malformed (a stray
// continuation byte, a cut or overlong sequence, a surrogate) is U+FFFD and one byte long.
char32_t siguiente(const std::string& s, std::size_t& i) {
  constexpr char32_t kMalo = 0xFFFD;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  std::size_t largo = 0;
  char32_t c = 0;
  char32_t minimo = 0;
  if (b < 0x80) {
    ++i;
    return b;
  } else if ((b & 0xE0) == 0xC0) {
    largo = 2, c = b & 0x1F, minimo = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    largo = 3, c = b & 0x0F, minimo = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    largo = 4, c = b & 0x07, minimo = 0x10000;
  } else {
    ++i;
    return kMalo;
  }
  if (i + largo > s.size()) {
    ++i;
    return kMalo;
  }
  for (std::size_t k = 1; k < largo; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kMalo;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kMalo;
  }
  i += largo;
  return c;
}

bool esDigito(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

bool dibujable(char32_t c) {
  for (const Rango& r : kDibujables)
    if (c >= r.desde && c <= r.hasta) return true;
  return false;
}

std::optional<char32_t> primerNoDibujable(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = siguiente(utf8, i);
    if (!dibujable(c)) return c;
  }
  return std::nullopt;
}

bool negativoConGuion(const std::string& texto) {
  for (std::size_t i = 0; i + 1 < texto.size(); ++i) {
    if (texto[i] != '-' || !esDigito(texto[i + 1])) continue;
    if (i == 0 || texto[i - 1] == ' ' || texto[i - 1] == '(' || texto[i - 1] == '[') return true;
  }
  return false;
}

std::string codigo(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

}  // namespace contenido
