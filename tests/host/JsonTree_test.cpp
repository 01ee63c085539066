// The JSON tree the scene generator builds, against nlohmann/json as an independent library:
// the same braces make the same document, written the same, compact and indented; numbers
// compare by value; text read by the host's reader comes back as it was written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/json/Json.h"
#include "host/json/JsonTree.h"

namespace {

using host::json::JsonTree;
using Library = nlohmann::json;

// Each case builds the same braces twice, once as each type.
#define BOTH(...) std::pair<JsonTree, Library>(JsonTree(__VA_ARGS__), Library(__VA_ARGS__))

TEST(JsonTree, BuildsFromBracesAsTheLibraryDoes) {
  const std::string name = "Boton";
  const std::vector<std::pair<JsonTree, Library>> cases = {
      BOTH(nullptr),
      BOTH(true),
      BOTH(-3),
      BOTH(7u),
      BOTH(0.1f),
      BOTH(2.5),
      BOTH("text"),
      BOTH(name),
      BOTH({1, 2, 3}),
      BOTH({0.25f, 0.5f, 1.0f, 1.0f}),
      BOTH({"a", "b", "c"}),
      // A list of pairs whose first is a string is an object, its keys in order; a key given
      // twice keeps its first value.
      BOTH({{"z", 1}, {"a", {1, 2}}, {"m", {{"x", true}}}, {"z", 2}}),
      BOTH({"a", "b"}),
      // One value in braces inside a pair is an array of it.
      BOTH({{"noneShown", {"Panel"}}, {"value", "notice"}}),
      BOTH({{"noneShown", {name}}}),
      BOTH({{"calls", {{{"object", name}, {"operation", "Abrir"}}}}, {"back", false}}),
      BOTH({1, "two", 3.5, nullptr, false}),
  };
  for (const auto& [tree, library] : cases) {
    EXPECT_EQ(tree.dump(), library.dump());
    EXPECT_EQ(tree.dump(1), library.dump(1));
    EXPECT_EQ(tree.dump(2), library.dump(2));
  }
}

TEST(JsonTree, AddsWhatIsAskedForAsTheLibraryDoes) {
  JsonTree tree;
  Library library;
  tree["image"]["moves"] = 2.0f;
  library["image"]["moves"] = 2.0f;
  tree["components"].push_back({{"class", "A"}});
  library["components"].push_back({{"class", "A"}});
  tree["components"].push_back({{"class", "B"}, {"fields", JsonTree::object()}});
  library["components"].push_back({{"class", "B"}, {"fields", Library::object()}});
  tree["list"] = JsonTree::array();
  library["list"] = Library::array();
  EXPECT_EQ(tree.dump(), library.dump());
  tree.erase("image");
  library.erase("image");
  tree.erase("absent");
  EXPECT_EQ(tree.dump(), library.dump());
  EXPECT_EQ(tree.find("absent"), nullptr);
  ASSERT_NE(tree.find("components"), nullptr);
  EXPECT_EQ(tree.find("components")->size(), 2u);
  EXPECT_EQ(JsonTree(3).find("x"), nullptr) << "a number has no members";
}

TEST(JsonTree, ComparesNumbersByValue) {
  EXPECT_EQ(JsonTree(1), JsonTree(1.0));
  EXPECT_EQ(JsonTree(1), JsonTree(1u));
  EXPECT_EQ(JsonTree({1, 0}), JsonTree({1.0f, 0.0f}));
  EXPECT_NE(JsonTree(-1), JsonTree(static_cast<unsigned long long>(-1)));
  EXPECT_NE(JsonTree(0.1), JsonTree(0.1f)) << "a float's double is another number";
  EXPECT_NE(JsonTree(1), JsonTree("1"));
  EXPECT_NE(JsonTree({{"a", 1}}), JsonTree({{"a", 2}}));
  EXPECT_EQ(JsonTree({{"a", 1}, {"b", 2}}), JsonTree({{"b", 2.0}, {"a", 1}}));
}

TEST(JsonTree, ReadsTextBackAsWritten) {
  const std::string text =
      R"({"a":[1,-2,18446744073709551615,0.5,1e+300,"x\n\u00e9"],"b":{"c":null,"d":true},"e":[]})";
  const JsonTree tree = JsonTree::parse(text);
  EXPECT_EQ(tree.dump(), Library::parse(text).dump());
  EXPECT_TRUE(tree.find("a")->isArray());
  EXPECT_TRUE((*tree.find("a"))[2].isInteger());
  EXPECT_TRUE((*tree.find("a"))[3].isFloat());
  EXPECT_THROW(JsonTree::parse(R"({"a":1,"a":2})"), host::json::JsonError);
}

}  // namespace
