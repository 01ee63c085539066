// Builds the scene JuegoQuiz from the quiz content: every screen, tile, question, cover, hint
// panel, panel and sound template, named as the game's components expect. The per-question
// parts are generated, never hand-copied.
#pragma once

#include <nlohmann/json.hpp>

#include "assets/generator/Content.h"

namespace scenegen {

nlohmann::json buildScene(const content::Quiz& quiz);

}  // namespace scenegen
