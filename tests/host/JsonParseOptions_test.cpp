// The reader's one option: U+0000 in strings, for texts whose strings are data handed on by
// length (a save record's codes) rather than names. Without it the rule stays as before.
#include <gtest/gtest.h>

#include <string>

#include "host/json/Json.h"

namespace {

TEST(JsonParseOptions, NulInStringsTakesTheEscapeOnly) {
  host::json::JsonOptions nul;
  nul.nulInStrings = true;
  const host::json::JsonDocument doc =
      host::json::parseJson(R"({"a": "x\u0000y", "b": "\u0000"})", nul);
  EXPECT_EQ(doc.root()[0].text(), std::string("x\0y", 3));
  EXPECT_EQ(doc.root()[1].text(), std::string("\0", 1));

  // A raw NUL is a control character written as it is, refused either way.
  const std::string raw = std::string("{\"a\": \"x") + '\0' + "y\"}";
  EXPECT_THROW(host::json::parseJson(raw, nul), host::json::JsonError);
  EXPECT_THROW(host::json::parseJson(raw), host::json::JsonError);
}

TEST(JsonParseOptions, WithoutTheOptionTheEscapeIsRefused) {
  EXPECT_THROW(host::json::parseJson(R"({"a": "x\u0000y"})"), host::json::JsonError);
  EXPECT_THROW(host::json::parseJson(R"({"a": "x\u0000y"})", host::json::JsonOptions{}),
               host::json::JsonError);
}

}  // namespace
