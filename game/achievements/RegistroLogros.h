// Registers LogrosScript with its scene fields and public operation. The game's one list of
// component kinds (game/Registro.cpp) calls it.
#pragma once

#include "host/Registry.h"

namespace juegoquiz {

void registrarLogros(host::Registry& registry);

}  // namespace juegoquiz
