// Registers GameManager with its scene fields and public operations. The game's one list of
// component kinds (game/Registro.cpp) calls it.
#pragma once

#include "host/Registry.h"

namespace juegoquiz {

void registrarProgreso(host::Registry& registry);

}  // namespace juegoquiz
