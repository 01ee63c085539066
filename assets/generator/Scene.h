// Builds the scene JuegoQuiz from the quiz content: every screen, tile, question, cover, hint
// panel, panel and sound template, named as the game's components expect. The per-question
// parts are generated, never hand-copied.
#pragma once

#include "assets/generator/Content.h"
#include "host/json/JsonTree.h"

namespace scenegen {

host::json::JsonTree buildScene(const content::Quiz& quiz);

}  // namespace scenegen
