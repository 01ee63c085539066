// Builds the scene JuegoQuiz from the quiz content and the layout below: every screen, tile,
// question, cover, hint panel, panel and sound template, named as the game's components
// expect. The per-question parts are generated, never hand-copied.
#pragma once

#include <nlohmann/json.hpp>

#include "assets/generator/Content.h"

namespace escena {

nlohmann::json construirEscena(const contenido::Contenido& contenido);

}  // namespace escena
