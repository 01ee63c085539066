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

// What the content check says of `c`: "" when it accepts it, else its message.
inline std::string verdictOn(const nlohmann::json& c) {
  try {
    content::readQuiz(c.dump(), "preguntas.json");
    return "";
  } catch (const content::ContentError& e) {
    return e.what();
  }
}

// The check accepts `c` when `expected` is empty, else refuses it with a message of one line
// that starts with `expected`.
#define EXPECT_CONTENT_VERDICT(c, expected)                                                      \
  do {                                                                                           \
    const std::string verdict_ = testing_support::verdictOn(c);                                  \
    const std::string expected_ = (expected);                                                    \
    if (expected_.empty()) {                                                                     \
      EXPECT_EQ(verdict_, "") << "refused";                                                      \
    } else {                                                                                     \
      EXPECT_EQ(verdict_.rfind(expected_, 0), 0u) << (verdict_.empty() ? "accepted" : verdict_); \
      EXPECT_EQ(verdict_.find('\n'), std::string::npos) << "one line";                           \
    }                                                                                            \
  } while (false)

inline content::Quiz shippedQuiz() {
  return content::readQuiz(shippedContentText(), "preguntas.json");
}

}  // namespace testing_support
