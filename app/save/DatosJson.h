// The save record as JSON, for the save tool and the interop checks: one object whose keys
// are the 136 member names in file order, counters as integers, codes as strings or null
// (absent), flags as booleans. Reading is strict, because a record written from it replaces a
// player's file: every member present once, no other key, every type exact.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/persistence/DatosAGuardar.h"

namespace juegoquiz {

class ErrorJson : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

nlohmann::ordered_json datosAJson(const DatosAGuardar& datos);

// Throws ErrorJson naming the member or key at fault.
DatosAGuardar datosDesdeJson(const nlohmann::json& json);

// Parses JSON text for datosDesdeJson; a key that appears twice in the record is an error,
// where a plain parse would keep the last one without a word.
nlohmann::json leerJsonDeRegistro(std::string_view texto);

}  // namespace juegoquiz
