// The quiz content the game ships (assets/content/preguntas.json), read from the source tree
// for the tests that check it or play it.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "assets/generator/Content.h"

namespace testing_support {

inline std::string shippedContentText() {
  std::ifstream in(std::string(JUEGOQUIZ_SOURCE_DIR) + "/assets/content/preguntas.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// As JSON, for the tests that change it before the check reads it.
inline nlohmann::json shippedContent() {
  return nlohmann::json::parse(shippedContentText());
}

inline content::Quiz shippedQuiz() {
  return content::readQuiz(shippedContentText(), "preguntas.json");
}

}  // namespace testing_support
