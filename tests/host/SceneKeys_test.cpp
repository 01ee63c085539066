// How the loader reads keys: those that are not plain words are quoted in messages wherever
// they appear, the first unknown key in byte order is the one reported, and a key written
// twice holds the value written last.
#include <gtest/gtest.h>

#include <string>

#include "host/Failure.h"
#include "tests/host/SceneTesting.h"

namespace {

using scenetest::load;
using scenetest::registry;
using scenetest::scene;

std::string failure(const std::string& json) {
  try {
    load(json);
  } catch (const host::SceneError& e) {
    return e.what();
  }
  return "accepted";
}

TEST(SceneKeys, QuotesKeysThatAreNotWords) {
  EXPECT_EQ(
      failure(R"({"scene": "S", "objects": [], "dos palabras": 1})"),
      R"(t.json: ["dos palabras"]: unknown key (known keys: scene, canvas, objects, templates))");
  EXPECT_EQ(
      failure(scene(R"({"name": "A", "": 1})")),
      R"(t.json: objects[0] "A": [""]: unknown key (known keys: name, parent, rect, shown, label, image, button, animator, audio, components))");
  EXPECT_EQ(
      failure(scene(R"({"name": "A", "label": {"a.b": 1}})")),
      R"(t.json: objects[0] "A": label["a.b"]: unknown key (known keys: text, size, rgba, align, bold))");
  EXPECT_EQ(
      failure(scene(
          R"({"name": "A", "components": [{"class": "Marcador", "fields": {"dos palabras": 1}}]})")),
      R"(t.json: objects[0] "A": components[0].fields["dos palabras"]: unknown field of Marcador)");
  EXPECT_EQ(
      failure(scene(R"({"name": "A", "button": {"calls": [{"object": "A", "x\"y": 1}]}})")),
      R"(t.json: objects[0] "A": button.calls[0]["x\"y"]: unknown key (known keys: object, component, operation, argument, setActive))");
  EXPECT_EQ(
      failure(scene(R"({"name": "A", "animator": {"parameters": [{"name": "P", "é": 1}]}})")),
      R"(t.json: objects[0] "A": animator.parameters[0]["é"]: unknown key (known keys: name, kind, effect, target, shows))");
}

TEST(SceneKeys, ReportsTheFirstUnknownKeyInByteOrder) {
  EXPECT_EQ(
      failure(scene(R"({"zeta": 1, "name": "A", "beta": 2, "Zeta": 3})")),
      R"(t.json: objects[0] "A": Zeta: unknown key (known keys: name, parent, rect, shown, label, image, button, animator, audio, components))");
  EXPECT_EQ(failure(scene(R"({"name": "A", "components": [{"class": "Marcador",
                               "fields": {"Titulo": "x", "Zz": 1, "Puntos": 1, "Aa": 2}}]})")),
            R"(t.json: objects[0] "A": components[0].fields.Aa: unknown field of Marcador)");
}

TEST(SceneKeys, KeepsTheValueWrittenLastForARepeatedKey) {
  const host::SceneDoc doc =
      load(scene(R"({"name": "Primero", "shown": "no", "name": "Segundo", "shown": false})"));
  ASSERT_EQ(doc.objects.size(), 1u);
  EXPECT_EQ(doc.objects[0].name, "Segundo");
  EXPECT_FALSE(doc.objects[0].shown);
  EXPECT_NE(
      failure(scene(R"({"name": "A", "shown": false, "shown": "no"})")).find("shown: expected"),
      std::string::npos);
}

// A class with far more fields than a scene sets on most of its components, as the game's
// own managers have.
TEST(SceneKeys, FindsFieldsOfLargeClasses) {
  static const host::Registry big = [] {
    host::Registry reg;
    host::ComponentClass cls;
    cls.name = "Grande";
    for (int i = 0; i < 300; ++i)
      cls.fields.push_back({"Campo" + std::to_string(i), host::FieldKind::Int, {}});
    cls.fields.push_back({"Ultimo", host::FieldKind::Int, {}, true});
    reg.add(std::move(cls));
    return reg;
  }();
  auto parse = [](const std::string& fields) {
    return host::parseScene(
        scene(R"({"name": "A", "components": [{"class": "Grande", "fields": {)" + fields + "}}]}"),
        "t.json", big);
  };
  const host::SceneDoc doc = parse(R"("Campo299": 9, "Ultimo": 1, "Campo7": 7, "Campo0": 0)");
  const auto& fields = doc.objects.at(0).components.at(0).fields;
  ASSERT_EQ(fields.size(), 4u);  // in the class's order
  EXPECT_EQ(fields[0].def->name, "Campo0");
  EXPECT_EQ(fields[1].def->name, "Campo7");
  EXPECT_EQ(fields[2].def->name, "Campo299");
  EXPECT_EQ(fields[3].def->name, "Ultimo");
  EXPECT_EQ(fields[2].value, decltype(host::FieldDoc::value)(std::int32_t{9}));
  try {
    parse(R"("Campo1": 1, "Ultimo": 1, "Campo300": 3)");
    FAIL() << "accepted an unknown field";
  } catch (const host::SceneError& e) {
    EXPECT_STREQ(
        e.what(),
        R"(t.json: objects[0] "A": components[0].fields.Campo300: unknown field of Grande)");
  }
  try {
    parse(R"("Campo1": 1)");
    FAIL() << "accepted a missing required field";
  } catch (const host::SceneError& e) {
    EXPECT_STREQ(
        e.what(),
        R"(t.json: objects[0] "A": components[0].fields.Ultimo: required field of Grande is missing)");
  }
}

}  // namespace
