/*
 * Joins a prefix, a decimal number and a suffix into one name.
 */
#include "game/progress/Preguntas.h"

#include <charconv>

namespace juegoquiz {

std::string nombrePorPregunta(std::string_view antes, int n, std::string_view despues) {
  // Any 32-bit int fits (-2147483648 takes 11 characters), so the conversion cannot fail.
  char digitos[12];
  auto [fin, error] = std::to_chars(digitos, digitos + sizeof digitos, n);
  (void)error;
  std::string nombre;
  nombre.reserve(antes.size() + static_cast<std::size_t>(fin - digitos) + despues.size());
  nombre.append(antes).append(digitos, fin).append(despues);
  return nombre;
}

}  // namespace juegoquiz
