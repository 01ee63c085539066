/*
 * Holds the one record, built on the first call to registro.
 */
#include "game/progress/RegistroProgreso.h"

namespace juegoquiz {

RegistroProgreso& registro() {
  static RegistroProgreso elRegistro;
  return elRegistro;
}

std::string nombreCodigo(int n) {
  return nombrePorPregunta(kCodigoDePregunta, n);
}

}  // namespace juegoquiz
