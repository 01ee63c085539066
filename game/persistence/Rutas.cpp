/*
 * Splits a path at its last slash, purely as text.
 */
#include "game/persistence/Rutas.h"

namespace juegoquiz {

std::string carpetaDe(const std::string& ruta) {
  const auto barra = ruta.rfind('/');
  if (barra == std::string::npos) return ".";
  // For "/a" the substring would be empty, so the root is named outright.
  if (barra == 0) return "/";
  return ruta.substr(0, barra);
}

std::string nombreDe(const std::string& ruta) {
  const auto barra = ruta.rfind('/');
  return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

}  // namespace juegoquiz
