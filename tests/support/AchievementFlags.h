// The achievements' flags by the names the save file and the scene give them, for tests that
// read as a player's record does ("ModoFacilCompleto", the panel's "CompletoModoFacil"). The
// game reaches them by position in kLogros; a name no row has stops the test.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/TablasDelJuego.h"
#include "game/achievements/LogrosScript.h"
#include "game/progress/RegistroProgreso.h"

namespace testing_support {

// The record's flag named `bandera` ("DificultadNormalDesbloqueada"), of a record or a const one.
template <class Registro>
auto& banderaDe(Registro& r, std::string_view bandera) {
  const std::size_t i = juegoquiz::logroDeBandera(bandera);
  if (i == juegoquiz::kLogros.size())
    throw std::logic_error("no achievement has the flag " + std::string(bandera));
  return r.Logros[i];
}

// The panel's copy named `copia` ("CompletoModoFacil").
template <class Panel>
auto& copiaDe(Panel& panel, std::string_view copia) {
  for (std::size_t i = 0; i < juegoquiz::kLogros.size(); ++i)
    if (juegoquiz::kLogros[i].banderaPanel == copia) return panel.Completados[i];
  throw std::logic_error("no achievement has the panel flag " + std::string(copia));
}

}  // namespace testing_support
