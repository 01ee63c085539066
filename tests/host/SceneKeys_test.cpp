// How the loader reads keys: those that are not plain words are quoted in messages wherever
// they appear, the first unknown key as written is the one reported, and a key written twice
// is refused.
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
      R"(t.json: ["dos palabras"]: unknown key (known keys: scene, canvas, wideCanvas, objects, templates, looks, transitions) (line 1, column 31))");
  EXPECT_EQ(
      failure(scene(R"({"name": "A", "": 1})")),
      R"(t.json: objects[0] "A": [""]: unknown key (known keys: name, parent, rect, wideRect, shown, label, image, button, animator, audio, components, transition, look, drawIf, drawText, stack, showSound) (line 1, column 42))");
  EXPECT_EQ(
      failure(scene(R"({"name": "A", "label": {"a.b": 1}})")),
      R"(t.json: objects[0] "A": label["a.b"]: unknown key (known keys: text, size, rgba, align, bold) (line 1, column 52))");
  EXPECT_EQ(
      failure(scene(
          R"({"name": "A", "components": [{"class": "Marcador", "fields": {"dos palabras": 1}}]})")),
      R"(t.json: objects[0] "A": components[0].fields["dos palabras"]: unknown field of Marcador (line 1, column 90))");
  EXPECT_EQ(
      failure(scene(R"({"name": "A", "button": {"calls": [{"object": "A", "x\"y": 1}]}})")),
      R"(t.json: objects[0] "A": button.calls[0]["x\"y"]: unknown key (known keys: object, component, operation, argument, setActive, request) (line 1, column 79))");
  EXPECT_EQ(
      failure(scene(R"({"name": "A", "animator": {"parameters": [{"name": "P", "é": 1}]}})")),
      R"(t.json: objects[0] "A": animator.parameters[0]["é"]: unknown key (known keys: name, kind, effect, target, shows, tween) (line 1, column 84))");
}

TEST(SceneKeys, ReportsTheFirstUnknownKeyAsWritten) {
  EXPECT_EQ(
      failure(scene(R"({"zeta": 1, "name": "A", "beta": 2, "Zeta": 3})")),
      R"(t.json: objects[0] "A": zeta: unknown key (known keys: name, parent, rect, wideRect, shown, label, image, button, animator, audio, components, transition, look, drawIf, drawText, stack, showSound) (line 1, column 29))");
  EXPECT_EQ(
      failure(scene(R"({"name": "A", "components": [{"class": "Marcador",
                               "fields": {"Titulo": "x", "Zz": 1, "Puntos": 1, "Aa": 2}}]})")),
      R"(t.json: objects[0] "A": components[0].fields.Zz: unknown field of Marcador (line 2, column 58))");
}

// Which of the two would win is a guess an author should not have to make.
TEST(SceneKeys, RefusesAKeyWrittenTwice) {
  EXPECT_EQ(
      failure(scene(R"({"name": "Primero", "shown": false, "name": "Segundo"})")),
      R"(t.json: line 1, column 64: objects[0]: duplicate key "name", first at line 1, column 29)");
  EXPECT_EQ(
      failure(scene(R"({"name": "A", "components": [{"class": "Marcador", "fields": {"Puntos": 1,
                       "Escala": 2, "Puntos": 3}}]})")),
      R"(t.json: line 2, column 37: objects[0].components[0].fields: duplicate key "Puntos", first at line 1, column 90)");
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
        R"(t.json: objects[0] "A": components[0].fields.Campo300: unknown field of Grande (line 1, column 114))");
  }
  try {
    parse(R"("Campo1": 1)");
    FAIL() << "accepted a missing required field";
  } catch (const host::SceneError& e) {
    EXPECT_STREQ(
        e.what(),
        R"(t.json: objects[0] "A": components[0].fields.Ultimo: required field of Grande is missing (line 1, column 77))");
  }
}

// A message quotes what the file holds through host::echo and names at most a few objects of
// a long cycle, so that it stays one short line whatever the file holds.
TEST(SceneKeys, KeepsMessagesShortWhateverTheFileHolds) {
  std::string ring;
  for (int i = 0; i < 1000; ++i)
    ring += (i ? ", " : "") + (R"({"name": "N)" + std::to_string(i) + R"(", "parent": "N)" +
                               std::to_string((i + 1) % 1000) + R"("})");
  EXPECT_EQ(
      failure(scene(ring)),
      R"(t.json: objects[0] "N0": parent: hierarchy cycle "N0" -> "N1" -> "N2" -> "N3" -> "N4" -> ... and 995 more -> "N0" (line 1, column 43))");
  const std::string longName(300, 'x');
  const std::string message = failure(scene(R"({"name": ")" + longName + R"(", "colour": 1})"));
  EXPECT_NE(message.find(R"("xxxxxxxx)"), std::string::npos) << message;
  EXPECT_NE(message.find("(220 more bytes)"), std::string::npos) << message;
  // The name cut to 80 bytes, the entry's known keys, the place: nothing grows with the input.
  EXPECT_LT(message.size(), 360u);
  EXPECT_EQ(
      failure(scene(R"({"name": "A\r\u000b"})")),
      R"(t.json: objects[0]: name: the name "A\r\x0b" holds a control character (line 1, column 29))");
}

}  // namespace
