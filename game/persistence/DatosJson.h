// The save record as JSON, beside its type: one object whose keys are the 136 member names in
// file order, counters as integers, codes as strings or null (absent), flags as booleans. The
// save tool prints it and reads it back; the driver's dump shows the progress record through
// the same members (game/progress/RegistroComoJson.h).
//
// Reading is strict, because a record written from it replaces a player's file: the text must
// be JSON as the host's reader takes it (a key given twice is refused there), every member
// present once, no other key, every type exact. A code may hold U+0000, written \u0000: a save
// file may carry one, and what decode prints must encode again.
#pragma once

#include <string>
#include <string_view>

#include "game/persistence/DatosAGuardar.h"
#include "host/json/JsonWriter.h"

namespace juegoquiz {

// The 136 members, in file order, into the object `json` has open.
void escribirMiembros(host::json::JsonWriter& json, const DatosAGuardar& datos);

// The whole object.
std::string datosComoJson(const DatosAGuardar& datos,
                          host::json::JsonStyle estilo = host::json::JsonStyle::Compact);

// Throws ErrorJson naming the member or key at fault, or saying where the text is not JSON.
DatosAGuardar datosDesdeJson(std::string_view texto);

}  // namespace juegoquiz
