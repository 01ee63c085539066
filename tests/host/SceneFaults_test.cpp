// Scene files the loader refuses: one line for each fault, naming the file, the entry and the
// key, in the order a load finds them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>

#include "host/Failure.h"
#include "host/SceneLoader.h"
#include "tests/host/SceneTesting.h"

namespace {

using scenetest::chain;
using scenetest::field;
using scenetest::kValid;
using scenetest::load;
using scenetest::scene;

// One call of the button on object "B"; "A" carries a Marcador.
std::string call(const std::string& body) {
  // The body lands inside the brackets of "calls", so it may hold several calls split by commas:
  // "argument not taken" passes two, and its fault is expected at button.calls[1]. The order of
  // the two objects matters. "A" is objects[0] and "B" is objects[1], and the expected messages
  // quote these indexes, as in `objects[1] "B": button.calls[0].object`. "B" has no component of
  // its own, which "target lacks component" relies on when it aims a call at "B" itself. The tail
  // closes the array, the button and "B", in that order.
  return scene(R"({"name": "A", "components": [{"class": "Marcador"}]},
                  {"name": "B", "button": {"calls": [)" +
               body + "]}}");
}

// One row of the table: a scene text that must be refused and a part of the message that refuses
// it. Rows are filled by position, so a new member belongs at the end, with a default as `spaces`
// has, or each existing row would need changing. A row uses either `json` or `spaces`; when
// `spaces` is above 0 the test ignores `json`.
struct Broken {
  // Says what is wrong in the row and also becomes the last part of the test's name, so two rows
  // must not share a title. It points at a string literal, which lives as long as the program, so
  // copies of the row can share the pointer.
  const char* title;
  // The scene document itself, not a path to one. Rows that test one entry build it with scene(),
  // field(), call() or chain(), so that the entry under test is the part that stands out.
  std::string json;
  // Found by a plain search, so it may start late or stop early: "truncated" ends at "unexpected
  // end" and leaves out the rest of the message. Keep enough of the place in it, since a short
  // fragment could also match the message of another fault. Lines and columns count from 1. In
  // "syntax" the third line is two spaces, the nine characters of "objects" with its quotes and
  // one more space, which puts the bracket at column 13.
  std::string fragment;  // what the message must contain
  // A text of this many spaces instead of `json`, made when the case runs: GoogleTest copies
  // every row several times as each process of the suite starts, and 32 MiB rows made every
  // test of this binary cost a third of a second.
  std::size_t spaces = 0;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as Broken. Without it a row would be printed as a dump of its raw bytes, which
// tells a reader nothing. The title is enough to find the row, and leaving out the json keeps the
// long texts, such as the one with 40000 brackets, out of the test output.
void PrintTo(const Broken& b, std::ostream* os) {
  *os << b.title;
}

// Holds no state of its own: the base class supplies GetParam(), and each row runs on a new
// fixture object, so the rows don't depend on the order in which they run.
class BrokenScene : public testing::TestWithParam<Broken> {};

// A row passes when load() throws a SceneError whose message meets three conditions: it holds the
// row's fragment, starts with the file name and has no line feed. An exception of another type
// isn't caught here and leaves the test body, which GoogleTest reports as a failure of that row.
// The conditions use EXPECT rather than ASSERT, so one run shows which of the three don't hold.
TEST_P(BrokenScene, FailsWithOneLineNamingThePlace) {
  const Broken& b = GetParam();
  // The blank text exists only while its case runs. For "file too large" the count is 32 * 1024 *
  // 1024 + 1 = 33554433, one byte more than the 33554432 that the message gives as the limit. If
  // the limit changes, the count in that row and both numbers in its fragment have to change
  // together.
  const std::string json = b.spaces > 0 ? std::string(b.spaces, ' ') : b.json;
  try {
    // The result is dropped, because only the exception matters. Loading ends at the first fault
    // found, so a row with two faults also fixes which one is reported. The "long name cut in
    // messages" row has a name of 5000 bytes and an unknown key "x", and expects the length to be
    // named, not the key.
    load(json);
    // Reached only if load() returned, which means that the faulty scene was accepted. FAIL()
    // records the failure and returns from the test. The text is cut to 200 characters because a
    // row can hold megabytes; substr gives a shorter text whole.
    FAIL() << "accepted: " << json.substr(0, 200);
  } catch (const host::SceneError& e) {
    const std::string message = e.what();
    // On failure the macro shows two positions, which say nothing about the text, so the message
    // is added to let a reader compare it with the row's fragment.
    EXPECT_NE(message.find(b.fragment), std::string::npos) << message;
    // Checked apart from the fragment, since many rows begin theirs at "objects[" or "components["
    // and would otherwise not notice a lost file name.
    EXPECT_TRUE(message.starts_with("t.json: ")) << message;
    // This must hold even when the faulty text has several lines, as in "syntax". It looks for the
    // line feed only; a carriage return is covered by "control character in a name", whose
    // fragment expects it written out as a backslash and an r.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  }
}

// Several rows sit just past a limit. In "placed too far" each of eleven nested objects adds 10000
// to x: "J" lands on 100000, still allowed, and "K" on 110000 is the one refused. Columns count
// characters, not bytes: in "columns in characters" the x is at 18, where UTF-8 bytes would give
// 20. In rows built with scene() the columns include the text it puts around the entries, so a
// change to that text shifts them. "D" leads into a cycle without being part of it, so the message
// names "B".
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
        Broken{"audio loop not a bool",
               scene(R"({"name": "A", "audio": {"clip": "musica", "loop": 1}})"),
               R"(objects[0] "A": audio.loop: expected true or false, got number)"},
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
      // Builds the test name from the title, since GoogleTest doesn't accept spaces or punctuation
      // in names. Each character that isn't a letter or digit becomes one underscore: "x too far"
      // gives x_too_far and "other template's part" gives other_template_s_part. Titles that
      // differ only in such characters would give the same name, and GoogleTest refuses duplicate
      // names when it registers the tests.
      std::string name;
      // The walk ends at the terminating zero, so a title must not be null. The cast in the body
      // is needed because isalnum is undefined for negative values, which a plain char can hold
      // for bytes outside ASCII.
      for (const char* c = param.param.title; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      // The name follows the last slash of the full test name, as in
      // Table/BrokenScene.FailsWithOneLineNamingThePlace/x_too_far, so a single row can be picked
      // with --gtest_filter.
      return name;
    });

}  // namespace
