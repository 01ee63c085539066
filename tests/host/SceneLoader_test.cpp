#include "host/SceneLoader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>

#include "host/Failure.h"
#include "tests/host/SceneTesting.h"

namespace {

using scenetest::kValid;
using scenetest::load;
using scenetest::registry;
using scenetest::scene;
using scenetest::templateScopes;

// A field of a Marcador on object "B", next to "A" (no label) and "L" (a label).
std::string field(const std::string& name, const std::string& value) {
  return scene(R"({"name": "A"}, {"name": "L", "label": {}},
                  {"name": "B", "components": [{"class": "Marcador", "fields": {")" +
               name + R"(": )" + value + "}}]}");
}

// One call of the button on object "B"; "A" carries a Marcador.
std::string call(const std::string& body) {
  return scene(R"({"name": "A", "components": [{"class": "Marcador"}]},
                  {"name": "B", "button": {"calls": [)" +
               body + "]}}");
}

// N0 <- N1 <- ... : `levels` objects, each the child of the one before.
std::string chain(int levels) {
  std::string objects = R"({"name": "N0"})";
  for (int i = 1; i < levels; ++i)
    objects += R"(, {"name": "N)" + std::to_string(i) + R"(", "parent": "N)" +
               std::to_string(i - 1) + R"("})";
  return scene(objects);
}

struct Broken {
  const char* title;
  std::string json;
  std::string fragment;  // what the message must contain
  // A text of this many spaces instead of `json`, made when the case runs: GoogleTest copies
  // every row several times as each process of the suite starts, and 32 MiB rows made every
  // test of this binary cost a third of a second.
  std::size_t spaces = 0;
};

void PrintTo(const Broken& b, std::ostream* os) {
  *os << b.title;
}

class BrokenScene : public testing::TestWithParam<Broken> {};

TEST_P(BrokenScene, FailsWithOneLineNamingThePlace) {
  const Broken& b = GetParam();
  const std::string json = b.spaces > 0 ? std::string(b.spaces, ' ') : b.json;
  try {
    load(json);
    FAIL() << "accepted: " << json.substr(0, 200);
  } catch (const host::SceneError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find(b.fragment), std::string::npos) << message;
    EXPECT_TRUE(message.starts_with("t.json: ")) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenScene,
    testing::Values(
        // The document as a whole.
        Broken{"syntax", "{\n  \"scene\": \"S\",\n  \"objects\" []\n}",
               "t.json: line 3, column 13: unexpected \"[\"; expected ':'"},
        Broken{"columns in characters", R"({"scene": "¿Sí?" x})",
               "t.json: line 1, column 18: unexpected \"x\"; expected ',' or '}'"},
        Broken{"truncated", R"({"scene": "S")", "t.json: line 1, column 14: unexpected end"},
        Broken{"number beyond double", "{\"scene\": \"S\",\n \"canvas\": [1e400, 1]}",
               "t.json: line 2, column 13: canvas: number \"1e400\" is beyond the range"},
        Broken{"key written twice",
               scene(R"({"name": "A"}, {"name": "B", "shown": true,)"
                     "\n"
                     R"( "shown": false})"),
               "t.json: line 2, column 2: objects[1]: duplicate key \"shown\", first at line 1, "
               "column 57"},
        Broken{"NUL escaped in a name", scene(R"({"name": "A\u0000B"})"),
               "t.json: line 1, column 39: objects[0]: \\u0000 is not allowed in a string"},
        Broken{"file too large", "",
               "t.json: the file holds 33554433 bytes, more than a scene may (33554432)",
               32 * 1024 * 1024 + 1},
        Broken{"not an object", "[1, 2]", "t.json: expected a JSON object at the top level"},
        Broken{"missing scene", R"({"objects": []})", "t.json: scene: required key is missing"},
        Broken{"empty scene", R"({"scene": "", "objects": []})",
               "t.json: scene: must not be empty"},
        Broken{"missing objects", R"({"scene": "S"})", "t.json: objects: required key is missing"},
        Broken{"objects not array", R"({"scene": "S", "objects": {}})",
               "t.json: objects: expected an array, got object"},
        Broken{"unknown top key", R"({"scene": "S", "objects": [], "object": []})",
               "t.json: object: unknown key"},
        Broken{"canvas of one", R"({"scene": "S", "objects": [], "canvas": [540]})",
               "t.json: canvas: expected 2 numbers [width, height], got 1"},
        Broken{"canvas zero", R"({"scene": "S", "objects": [], "canvas": [0, 960]})",
               "t.json: canvas[0]: width must be greater than 0"},
        // One object's own keys.
        Broken{"entry not object", scene("3"),
               "t.json: objects[0]: expected an object, got number"},
        Broken{"missing name", scene(R"({"shown": true})"),
               "t.json: objects[0]: name: required key is missing"},
        Broken{"unknown key", scene(R"({"name": "A"}, {"name": "B", "colour": 1})"),
               R"(t.json: objects[1] "B": colour: unknown key)"},
        Broken{"name kept on one line", scene(R"({"name": "A\"B", "x": 1})"),
               R"(t.json: objects[0] "A\"B": x: unknown key)"},
        Broken{
            "control character in a name", scene(R"({"name": "A\rB"})"),
            R"(t.json: objects[0]: name: the name "A\rB" holds a control character (line 1, column 29))"},
        Broken{"control character in a parent",
               scene(R"({"name": "A"}, {"name": "B", "parent": "A\u000b"})"),
               R"(objects[1] "B": parent: the name "A\x0b" holds a control character)"},
        Broken{"control character in a reference", field("Panel", R"("A\u0000")"),
               R"(\u0000 is not allowed in a string)"},
        Broken{"control character in a call target",
               call(R"({"object": "\u007f", "setActive": true})"),
               R"(button.calls[0].object: the name "\x7f" holds a control character)"},
        Broken{"long name cut in messages",
               scene(R"({"name": ")" + std::string(5000, 'n') + R"(", "x": 1})"),
               R"(string of 5000 bytes, more than a scene allows (4096))"},
        Broken{
            "long label",
            scene(R"({"name": "A", "label": {"text": ")" + std::string(65536, 'x') + R"("}})"),
            R"(objects[0] "A": label.text: string of 65536 bytes, more than a scene allows (4096))"},
        Broken{"canvas too wide", R"({"scene": "S", "objects": [], "canvas": [16000, 16000]})",
               "t.json: canvas[0]: width must be at most 4096 (line 1, column 42)"},
        Broken{"canvas too tall", R"({"scene": "S", "objects": [], "canvas": [540, 50000]})",
               "t.json: canvas[1]: height must be at most 4096"},
        Broken{"font too large", scene(R"({"name": "A", "label": {"size": 513}})"),
               R"(objects[0] "A": label.size: must be at most 512)"},
        Broken{"radius too large",
               scene(R"({"name": "A", "image": {"shape": "roundrect", "radius": 1e8}})"),
               R"(objects[0] "A": image.radius: must be at most 10000)"},
        Broken{"x too far", scene(R"({"name": "A", "rect": [-10001, 0, 1, 1]})"),
               R"(objects[0] "A": rect[0]: must be from -10000 to 10000)"},
        Broken{"width too large", scene(R"({"name": "A", "rect": [0, 0, 10001, 1]})"),
               R"(objects[0] "A": rect[2]: must be at most 10000)"},
        Broken{"shown as text", scene(R"({"name": "A", "shown": "yes"})"),
               R"(objects[0] "A": shown: expected true or false, got string)"},
        Broken{"rect of three", scene(R"({"name": "A", "rect": [0, 0, 1]})"),
               R"(objects[0] "A": rect: expected 4 numbers [x, y, w, h], got 3)"},
        Broken{"rect of text", scene(R"({"name": "A", "rect": [0, "0", 1, 1]})"),
               R"(objects[0] "A": rect[1]: expected a number, got string)"},
        Broken{"negative width", scene(R"({"name": "A", "rect": [0, 0, -1, 1]})"),
               R"(objects[0] "A": rect[2]: width must not be negative)"},
        Broken{"negative height", scene(R"({"name": "A", "rect": [0, 0, 1, -1]})"),
               R"(objects[0] "A": rect[3]: height must not be negative)"},
        Broken{"beyond float", scene(R"({"name": "A", "rect": [1e39, 0, 1, 1]})"),
               R"(objects[0] "A": rect[0]: number 1e+39 is too large)"},
        Broken{
            "placed too far",
            scene(R"({"name": "A", "rect": [10000, 0, 1, 1]},
                        {"name": "B", "parent": "A", "rect": [10000, 0, 1, 1]}, )"
                  R"({"name": "C", "parent": "B", "rect": [10000, 0, 1, 1]}, )"
                  R"({"name": "D", "parent": "C", "rect": [10000, 0, 1, 1]}, )"
                  R"({"name": "E", "parent": "D", "rect": [10000, 0, 1, 1]}, )"
                  R"({"name": "F", "parent": "E", "rect": [10000, 0, 1, 1]}, )"
                  R"({"name": "G", "parent": "F", "rect": [10000, 0, 1, 1]}, )"
                  R"({"name": "H", "parent": "G", "rect": [10000, 0, 1, 1]}, )"
                  R"({"name": "I", "parent": "H", "rect": [10000, 0, 1, 1]}, )"
                  R"({"name": "J", "parent": "I", "rect": [10000, 0, 1, 1]}, )"
                  R"({"name": "K", "parent": "J", "rect": [10000, 0, 1, 1]})"),
            R"(objects[10] "K": rect: placed at 110000, 0, beyond the canvas coordinates a scene may use (-100000 to 100000))"},
        Broken{"unknown shape", scene(R"({"name": "A", "image": {"shape": "hexagon"}})"),
               R"(objects[0] "A": image.shape: unknown shape "hexagon")"},
        Broken{"negative radius", scene(R"({"name": "A", "image": {"radius": -2}})"),
               R"(objects[0] "A": image.radius: must not be negative)"},
        Broken{"label size zero", scene(R"({"name": "A", "label": {"size": 0}})"),
               R"(objects[0] "A": label.size: must be greater than 0)"},
        Broken{"colour above one", scene(R"({"name": "A", "label": {"rgba": [0, 0, 0, 1.5]}})"),
               R"(objects[0] "A": label.rgba[3]: must be from 0 to 1)"},
        Broken{"colour of three", scene(R"({"name": "A", "image": {"rgba": [0, 0, 0]}})"),
               R"(objects[0] "A": image.rgba: expected 4 numbers)"},
        Broken{"unknown align", scene(R"({"name": "A", "label": {"align": "middle"}})"),
               R"(objects[0] "A": label.align: unknown alignment "middle")"},
        Broken{"unknown label key", scene(R"({"name": "A", "label": {"colour": 1}})"),
               R"(objects[0] "A": label.colour: unknown key)"},
        Broken{"audio without clip", scene(R"({"name": "A", "audio": {}})"),
               R"(objects[0] "A": audio.clip: required key is missing)"},
        // Animators.
        Broken{
            "duplicate parameter", scene(R"({"name": "A", "animator": {"parameters": [
                          {"name": "Go", "kind": "trigger"}, {"name": "Go", "kind": "bool"}]}})"),
            R"(objects[0] "A": animator.parameters[1].name: duplicate parameter "Go", first at animator.parameters[0])"},
        Broken{"unknown effect", scene(R"({"name": "A", "animator": {"parameters": [
                          {"name": "Go", "kind": "trigger", "effect": "glow"}]}})"),
               R"(objects[0] "A": animator.parameters[0].effect: unknown effect "glow")"},
        Broken{
            "unknown parameter kind",
            scene(R"({"name": "A", "animator": {"parameters": [{"name": "Go", "kind": "int"}]}})"),
            R"(objects[0] "A": animator.parameters[0].kind: unknown parameter kind "int")"},
        // Components and their fields, one kind after another.
        Broken{"unknown class",
               scene(R"({"name": "A"}, {"name": "B", "components": [{"class": "Nada"}]})"),
               R"(objects[1] "B": components[0].class: unknown component class "Nada")"},
        Broken{"unknown field", field("Puntoss", "1"),
               R"(objects[2] "B": components[0].fields.Puntoss: unknown field of Marcador)"},
        Broken{
            "bool as number", field("Activo", "1"),
            R"(objects[2] "B": components[0].fields.Activo: expected true or false, got number)"},
        Broken{"int as fraction", field("Puntos", "1.5"),
               R"(components[0].fields.Puntos: expected an integer, got 1.5)"},
        Broken{"int as text", field("Puntos", R"("3")"),
               R"(components[0].fields.Puntos: expected an integer, got string)"},
        Broken{"int above int32", field("Puntos", "2147483648"),
               R"(components[0].fields.Puntos: integer 2147483648 does not fit in 32 bits)"},
        Broken{"int below int32", field("Puntos", "-2147483649"),
               R"(components[0].fields.Puntos: integer -2147483649 does not fit in 32 bits)"},
        Broken{"int above int64", field("Puntos", "18446744073709551615"),
               R"(components[0].fields.Puntos: integer 18446744073709551615 does not fit)"},
        Broken{"float as text", field("Escala", R"("x")"),
               R"(components[0].fields.Escala: expected a number, got string)"},
        Broken{"float beyond float", field("Escala", "-1e300"),
               R"(components[0].fields.Escala: number -1e+300 is too large)"},
        Broken{"text as number", field("Titulo", "3"),
               R"(components[0].fields.Titulo: expected a string, got number)"},
        Broken{"object as number", field("Panel", "3"),
               R"(components[0].fields.Panel: expected the name of an object or null)"},
        Broken{"label as bool", field("Texto", "true"),
               R"(components[0].fields.Texto: expected the name of an object or null)"},
        Broken{"template as array", field("Prefab", "[]"),
               R"(components[0].fields.Prefab: expected the name of a template or null)"},
        Broken{"fields not object",
               scene(R"({"name": "B", "components": [{"class": "Marcador", "fields": []}]})"),
               R"(objects[0] "B": components[0].fields: expected an object, got array)"},
        Broken{
            "required missing", scene(R"({"name": "B", "components": [{"class": "Puerta"}]})"),
            R"(objects[0] "B": components[0].fields.Salida: required field of Puerta is missing)"},
        Broken{
            "required null",
            scene(
                R"({"name": "B", "components": [{"class": "Puerta", "fields": {"Salida": null}}]})"),
            R"(objects[0] "B": components[0].fields.Salida: required field of Puerta must not be null)"},
        Broken{"missing object", field("Panel", R"("Nadie")"),
               R"(objects[2] "B": components[0].fields.Panel: no object named "Nadie")"},
        Broken{"label without label", field("Texto", R"("A")"),
               R"(objects[2] "B": components[0].fields.Texto: "A" (objects[0]) has no label)"},
        Broken{"unknown template", field("Prefab", R"("A")"),
               R"(objects[2] "B": components[0].fields.Prefab: no template named "A")"},
        // Buttons.
        Broken{"button without calls", scene(R"({"name": "B", "button": {}})"),
               R"(objects[0] "B": button.calls: required key is missing)"},
        Broken{
            "unknown operation",
            call(R"({"object": "A", "component": "Marcador", "operation": "Restar"})"),
            R"(objects[1] "B": button.calls[0].operation: unknown operation "Restar" of Marcador)"},
        Broken{"call of unknown class",
               call(R"({"object": "A", "component": "Nada", "operation": "Sumar"})"),
               R"(objects[1] "B": button.calls[0].component: unknown component class "Nada")"},
        Broken{"call without operation", call(R"({"object": "A", "component": "Marcador"})"),
               R"(objects[1] "B": button.calls[0].operation: required key is missing)"},
        Broken{
            "argument not taken",
            call(
                R"({"object": "A", "component": "Marcador", "operation": "Mostrar", "argument": "1"},
                       {"object": "A", "component": "Marcador", "operation": "Sumar", "argument": "1"})"),
            R"(objects[1] "B": button.calls[1].argument: Marcador.Sumar takes no argument)"},
        Broken{
            "target lacks component",
            call(R"({"object": "B", "component": "Marcador", "operation": "Sumar"})"),
            R"(objects[1] "B": button.calls[0].object: "B" (objects[1]) has no Marcador component)"},
        Broken{"target missing", call(R"({"object": "Z", "setActive": true})"),
               R"(objects[1] "B": button.calls[0].object: no object named "Z")"},
        Broken{"setActive with component",
               call(R"({"object": "A", "setActive": true, "component": "Marcador"})"),
               R"(objects[1] "B": button.calls[0].component: not allowed together with setActive)"},
        Broken{"unknown call key", call(R"({"object": "A", "setActive": true, "arg": "1"})"),
               R"(objects[1] "B": button.calls[0].arg: unknown key)"},
        // The hierarchy and names.
        Broken{"unknown parent", scene(R"({"name": "A", "parent": "Z"})"),
               R"(objects[0] "A": parent: no object named "Z" in objects)"},
        Broken{"parent among templates only",
               scene(R"({"name": "A", "parent": "T"})", R"({"name": "T"})"),
               R"(objects[0] "A": parent: no object named "T" in objects)"},
        Broken{"self parent", scene(R"({"name": "A", "parent": "A"})"),
               R"(objects[0] "A": parent: hierarchy cycle "A" -> "A")"},
        Broken{"cycle reached from outside",
               scene(R"({"name": "D", "parent": "C"}, {"name": "B", "parent": "C"},
                        {"name": "C", "parent": "B"})"),
               R"(objects[1] "B": parent: hierarchy cycle "B" -> "C" -> "B")"},
        Broken{
            "template cycle",
            scene("",
                  R"({"name": "T"}, {"name": "P", "parent": "Q"}, {"name": "Q", "parent": "P"})"),
            R"(templates[1] "P": parent: hierarchy cycle "P" -> "Q" -> "P")"},
        Broken{"too deep", chain(101),
               R"(objects[100] "N100": parent: nested deeper than 100 levels)"},
        Broken{
            "duplicate parent name",
            scene(R"({"name": "A"}, {"name": "A"}, {"name": "B", "parent": "A"})"),
            R"(objects[2] "B": parent: "A" is ambiguous: duplicate name at objects[0] and objects[1])"},
        Broken{
            "duplicate field target",
            scene(
                R"({"name": "A"}, {"name": "B", "components": [{"class": "Marcador", "fields": {"Panel": "A"}}]},
                        {"name": "A"})"),
            R"(objects[1] "B": components[0].fields.Panel: "A" is ambiguous: duplicate name at objects[0] and objects[2])"},
        Broken{"duplicate template name", scene("", R"({"name": "T"}, {"name": "T"})"),
               R"(templates[1] "T": name: duplicate template name, first at templates[0])"},
        Broken{
            "duplicate part in one template",
            scene("",
                  R"({"name": "T", "components": [{"class": "Marcador", "fields": {"Panel": "P"}}]},
                            {"name": "P", "parent": "T"}, {"name": "P", "parent": "T"})"),
            R"(templates[0] "T": components[0].fields.Panel: "P" is ambiguous: duplicate name at templates[1] and templates[2])"},
        Broken{
            "template falls back to objects",
            scene(
                R"({"name": "M"})",
                R"({"name": "T", "components": [{"class": "Marcador", "fields": {"Texto": "M"}}]})"),
            R"(templates[0] "T": components[0].fields.Texto: "M" (objects[0]) has no label)"},
        Broken{
            "template target missing",
            scene("",
                  R"({"name": "T", "button": {"calls": [{"object": "Z", "setActive": false}]}})"),
            R"(templates[0] "T": button.calls[0].object: no object named "Z" in its template or in objects)"},
        Broken{
            "other template's part",
            scene("",
                  R"({"name": "T", "components": [{"class": "Marcador", "fields": {"Panel": "P"}}]},
                            {"name": "U"}, {"name": "P", "parent": "U"})"),
            R"(templates[0] "T": components[0].fields.Panel: no object named "P")"},
        Broken{"deep JSON nesting",
               scene(R"({"name": "A", "rect": )" + std::string(20000, '[') +
                     std::string(20000, ']') + "}"),
               "t.json: line 1, column 147: ...[0][0][0][0][0][0]: arrays and objects nested "
               "deeper than 100 levels"}),
    [](const testing::TestParamInfo<Broken>& param) {
      std::string name;
      for (const char* c = param.param.title; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

void expectRect(const host::Rect& r, host::Rect want) {
  EXPECT_FLOAT_EQ(r.x, want.x);
  EXPECT_FLOAT_EQ(r.y, want.y);
  EXPECT_FLOAT_EQ(r.w, want.w);
  EXPECT_FLOAT_EQ(r.h, want.h);
}

TEST(SceneLoader, BuildsTheTreeWithCanvasRectsAndDefaults) {
  const host::SceneDoc doc = load(kValid);
  EXPECT_EQ(doc.name, "Prueba");
  EXPECT_EQ(doc.file, "t.json");
  EXPECT_FLOAT_EQ(doc.canvas.x, 400);
  EXPECT_FLOAT_EQ(doc.canvas.y, 800);

  ASSERT_EQ(doc.objects.size(), 2u);
  const host::ObjectDoc& panel = doc.objects[0];
  const host::ObjectDoc& fondo = doc.objects[1];
  EXPECT_EQ(panel.name, "Panel");
  EXPECT_EQ(panel.entry, 1u);
  EXPECT_FALSE(panel.shown);
  expectRect(panel.rect, {20, 40, 300, 600});
  ASSERT_EQ(panel.children.size(), 2u);

  const host::ObjectDoc& boton = panel.children[0];
  EXPECT_EQ(boton.name, "Boton");
  EXPECT_TRUE(boton.shown);
  expectRect(boton.rect, {30, 60, 100, 50});
  ASSERT_TRUE(boton.image);
  EXPECT_EQ(boton.image->shape, host::Shape::RoundRect);
  EXPECT_EQ(boton.image->color, (host::Color{0.5f, 0.25f, 0, 1}));
  EXPECT_FALSE(boton.image->hit);
  EXPECT_FLOAT_EQ(boton.image->radius, 8);
  EXPECT_TRUE(boton.back);
  ASSERT_TRUE(boton.button);
  ASSERT_EQ(boton.button->size(), 3u);
  const auto& calls = *boton.button;
  EXPECT_EQ(calls[0].object, "Panel");
  EXPECT_EQ(calls[0].component, "Marcador");
  EXPECT_EQ(calls[0].operation, "Mostrar");
  EXPECT_EQ(calls[0].argument, "7");
  EXPECT_EQ(calls[1].argument, std::nullopt);
  EXPECT_EQ(calls[2].object, "Titulo");
  EXPECT_EQ(calls[2].component, "");
  EXPECT_EQ(calls[2].operation, "SetActive");
  EXPECT_EQ(calls[2].argument, "false");

  const host::ObjectDoc& titulo = panel.children[1];
  EXPECT_EQ(titulo.name, "Titulo");
  expectRect(titulo.rect, {20, 40, 300, 600});
  ASSERT_TRUE(titulo.label);
  EXPECT_EQ(titulo.label->text, "¿Listo?");
  EXPECT_FLOAT_EQ(titulo.label->size, 30);
  EXPECT_EQ(titulo.label->color, (host::Color{1, 0, 0, 1}));
  EXPECT_EQ(titulo.label->align, host::Align::Left);
  EXPECT_TRUE(titulo.label->bold);
  EXPECT_FALSE(titulo.image);
  EXPECT_FALSE(titulo.button);

  ASSERT_TRUE(panel.animator);
  ASSERT_EQ(panel.animator->size(), 2u);
  EXPECT_EQ((*panel.animator)[0].name, "Go");
  EXPECT_TRUE((*panel.animator)[0].isTrigger);
  EXPECT_EQ((*panel.animator)[0].effect, host::Effect::Pulse);
  EXPECT_EQ((*panel.animator)[1].name, "On");
  EXPECT_FALSE((*panel.animator)[1].isTrigger);
  EXPECT_EQ((*panel.animator)[1].effect, host::Effect::None);

  EXPECT_EQ(fondo.name, "Fondo");
  expectRect(fondo.rect, {0, 0, 400, 800});
  EXPECT_EQ(fondo.audioClip, "click");
  EXPECT_FALSE(fondo.animator);
  ASSERT_EQ(fondo.children.size(), 1u);
  const host::ObjectDoc& vacio = fondo.children[0];
  ASSERT_TRUE(vacio.label && vacio.image);
  EXPECT_EQ(vacio.label->text, "");
  EXPECT_FLOAT_EQ(vacio.label->size, 24);
  EXPECT_EQ(vacio.label->color, (host::Color{0, 0, 0, 1}));
  EXPECT_EQ(vacio.label->align, host::Align::Center);
  EXPECT_FALSE(vacio.label->bold);
  EXPECT_EQ(vacio.image->shape, host::Shape::Rect);
  EXPECT_EQ(vacio.image->color, (host::Color{1, 1, 1, 1}));
  EXPECT_TRUE(vacio.image->hit);
  EXPECT_FLOAT_EQ(vacio.image->radius, 0);
  EXPECT_FALSE(vacio.audioClip);
}

TEST(SceneLoader, KeepsFieldValuesByKindInTableOrder) {
  const host::SceneDoc doc = load(kValid);
  const host::ObjectDoc& panel = doc.objects[0];
  ASSERT_EQ(panel.components.size(), 2u);
  const host::ComponentClass* marcador = registry().find("Marcador");
  EXPECT_EQ(panel.components[0].cls, marcador);
  EXPECT_EQ(panel.components[1].cls, registry().find("Sonido"));
  EXPECT_TRUE(panel.components[1].fields.empty());

  const auto& fields = panel.components[0].fields;
  ASSERT_EQ(fields.size(), marcador->fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].def, &marcador->fields[i]);
  using V = decltype(host::FieldDoc::value);
  EXPECT_EQ(fields[0].value, V(true));
  EXPECT_EQ(fields[1].value, V(std::int32_t{-2147483647 - 1}));
  EXPECT_EQ(fields[2].value, V(1.5f));
  EXPECT_EQ(fields[3].value, V(std::string("Hola")));
  EXPECT_EQ(fields[4].value, V(std::monostate{}));
  EXPECT_EQ(fields[5].value, V(std::string("Titulo")));
  EXPECT_EQ(fields[6].value, V(std::string("Estrella")));
}

TEST(SceneLoader, PlacesTemplatesAsIfTopLevel) {
  const host::SceneDoc doc = load(kValid);
  ASSERT_EQ(doc.templates.size(), 1u);
  const host::ObjectDoc* estrella = doc.findTemplate("Estrella");
  ASSERT_EQ(estrella, &doc.templates[0]);
  EXPECT_EQ(estrella->entry, 1u);
  expectRect(estrella->rect, {5, 5, 40, 40});
  ASSERT_EQ(estrella->children.size(), 1u);
  EXPECT_EQ(estrella->children[0].entry, 0u);
  expectRect(estrella->children[0].rect, {15, 15, 20, 20});
  EXPECT_EQ(doc.findTemplate("Brillo"), nullptr);  // a part, not a template
  EXPECT_EQ(doc.findTemplate("Panel"), nullptr);
}

TEST(SceneLoader, AcceptsParentsListedAfterTheirChildren) {
  const host::SceneDoc doc = load(scene(R"(
    {"name": "Nieto", "parent": "Hijo", "rect": [1, 2, 3, 4]},
    {"name": "Segundo", "parent": "Raiz", "rect": [0, 0, 5, 5]},
    {"name": "Hijo", "parent": "Raiz", "rect": [10, 20, 30, 40]},
    {"name": "Raiz", "rect": [100, 200, 300, 400]})"));
  ASSERT_EQ(doc.objects.size(), 1u);
  const host::ObjectDoc& raiz = doc.objects[0];
  ASSERT_EQ(raiz.children.size(), 2u);
  EXPECT_EQ(raiz.children[0].name, "Segundo");  // list order, not the order of discovery
  EXPECT_EQ(raiz.children[1].name, "Hijo");
  expectRect(raiz.children[0].rect, {100, 200, 5, 5});
  expectRect(raiz.children[1].rect, {110, 220, 30, 40});
  ASSERT_EQ(raiz.children[1].children.size(), 1u);
  expectRect(raiz.children[1].children[0].rect, {111, 222, 3, 4});
  EXPECT_EQ(raiz.children[1].children[0].entry, 0u);
}

TEST(SceneLoader, TemplateNamesResolveInTheirOwnTemplateFirst) {
  const host::SceneDoc doc = load(templateScopes());
  const host::ObjectDoc* ficha = doc.findTemplate("Ficha");
  ASSERT_NE(ficha, nullptr);
  ASSERT_EQ(ficha->children.size(), 1u);
  EXPECT_TRUE(ficha->children[0].label);
  EXPECT_EQ(ficha->children[0].entry, 3u);
}

TEST(SceneLoader, AllowsNamesThatRepeatWhenNothingRefersToThem) {
  const host::SceneDoc doc = load(scene(R"({"name": "Igual"}, {"name": "Igual"})",
                                        R"({"name": "T"}, {"name": "P", "parent": "T"},
                                           {"name": "P", "parent": "T"})"));
  EXPECT_EQ(doc.objects.size(), 2u);
  EXPECT_EQ(doc.templates[0].children.size(), 2u);
}

TEST(SceneLoader, AcceptsTheDeepestAllowedNesting) {
  const host::SceneDoc doc = load(chain(100));
  const host::ObjectDoc* o = &doc.objects.at(0);
  int levels = 1;
  for (; !o->children.empty(); o = &o->children[0]) ++levels;
  EXPECT_EQ(levels, 100);
  EXPECT_EQ(o->name, "N99");
}

TEST(SceneLoader, AcceptsInt32Limits) {
  for (const char* v : {"2147483647", "-2147483648", "0"}) {
    const host::SceneDoc doc = load(field("Puntos", v));
    EXPECT_EQ(doc.objects[2].components[0].fields[0].value,
              decltype(host::FieldDoc::value)(static_cast<std::int32_t>(std::stoll(v))))
        << v;
  }
}

}  // namespace
