// Looks and transitions a scene names once at its top level and its entries give by name.
#include <gtest/gtest.h>

#include <string>

#include "host/Failure.h"
#include "tests/host/SceneTesting.h"
#include "tests/support/CaseName.h"

namespace {

using scenetest::load;
using testing_support::caseName;

// A document with the shared tables `shared` (members of the top level, with a trailing comma)
// and the entries `objects`.
std::string document(const std::string& shared, const std::string& objects) {
  return R"({"scene": "S", )" + shared + R"( "objects": [)" + objects + "]}";
}

constexpr const char* kTables = R"(
  "looks": {"boton": {"hover": {"rgba": [0, 0.5, 1, 1]}, "pressed": {"scale": 0.9}},
            "respuesta correcta": {"chosen": {"rgba": [0, 1, 0, 1], "textRgba": [1, 1, 1, 1]}}},
  "transitions": {"pantalla": {"in": "slideRight", "out": "fade", "duration": 0.25,
                               "ease": "outBack", "removalFade": 0.5}},)";

TEST(SharedLooks, AnEntryGivesOneByNameAndGetsWhatItWouldHaveWrittenOut) {
  const host::SceneDoc doc = load(document(kTables, R"(
    {"name": "A", "button": {"calls": []}, "look": "boton", "transition": "pantalla"},
    {"name": "B", "button": {"calls": []}, "look": "respuesta correcta"},
    {"name": "C", "button": {"calls": []},
     "look": {"hover": {"rgba": [0, 0.5, 1, 1]}, "pressed": {"scale": 0.9}},
     "transition": {"in": "slideRight", "out": "fade", "duration": 0.25, "ease": "outBack",
                    "removalFade": 0.5}},
    {"name": "D", "button": {"calls": []}, "look": "boton", "drawIf": {"allShown": ["C"]}})"));
  const host::VisualDoc& named = *doc.objects[0].visual;
  const host::VisualDoc& written = *doc.objects[2].visual;
  for (const host::VisualDoc* v : {&named, &written}) {
    EXPECT_EQ(v->look->hover->color, (host::Color{0, 0.5f, 1, 1}));
    EXPECT_FALSE(v->look->hover->textColor);
    EXPECT_FLOAT_EQ(v->look->pressed->scale, 0.9f);
    EXPECT_FALSE(v->look->chosen);
    EXPECT_EQ(v->transition->in, host::Entrance::SlideRight);
    EXPECT_EQ(v->transition->out, host::Entrance::Fade);
    EXPECT_FLOAT_EQ(v->transition->duration, 0.25f);
    EXPECT_EQ(v->transition->curve, host::Ease::OutBack);
    EXPECT_FLOAT_EQ(v->transition->removalFade, 0.5f);
  }
  const host::VisualDoc& b = *doc.objects[1].visual;
  EXPECT_FALSE(b.look->hover);
  EXPECT_EQ(b.look->chosen->textColor, (host::Color{1, 1, 1, 1}));
  EXPECT_FALSE(b.transition) << "a look given by name brings no transition with it";
  // What one entry has besides the shared looks stays its own.
  const host::VisualDoc& d = *doc.objects[3].visual;
  EXPECT_FLOAT_EQ(d.look->pressed->scale, 0.9f);
  ASSERT_TRUE(d.drawIf);
  EXPECT_EQ(d.drawIf->resolvedAll,
            (std::vector<host::EntryRef>{{host::EntryRef::List::Objects, 2}}));
  EXPECT_FALSE(named.drawIf);
}

TEST(SharedLooks, TemplatesGiveThemByNameToo) {
  const host::SceneDoc doc = load(R"({"scene": "S", )" + std::string(kTables) + R"(
    "objects": [], "templates": [{"name": "T", "button": {"calls": []}, "look": "boton"}]})");
  EXPECT_FLOAT_EQ(doc.templates[0].visual->look->pressed->scale, 0.9f);
}

struct Fault {
  const char* name;
  const char* shared;
  const char* objects;
  const char* message;
};
using testing_support::PrintTo;

class SharedLookFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(SharedLookFaults, SaysWhereAndWhy) {
  try {
    load(document(GetParam().shared, GetParam().objects));
    FAIL() << "accepted";
  } catch (const host::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, SharedLookFaults,
    ::testing::Values(
        Fault{"unknown_look", kTables, R"({"name": "A", "button": {"calls": []}, "look": "Boton"})",
              R"(objects[0] "A": look: no look named "Boton" in the scene's looks ("boton", )"
              R"("respuesta correcta"))"},
        Fault{"no_looks_at_all", "", R"({"name": "A", "button": {"calls": []}, "look": "boton"})",
              R"(look: no look named "boton" in the scene's looks (it names none))"},
        Fault{"unknown_transition", kTables, R"({"name": "A", "transition": "menu"})",
              R"(transition: no transition named "menu" in the scene's transitions ("pantalla"))"},
        Fault{"look_neither_record_nor_name", kTables,
              R"({"name": "A", "button": {"calls": []}, "look": 3})",
              "look: expected an object or the name of one of the scene's looks, got number"},
        Fault{"empty_name_given", kTables, R"({"name": "A", "transition": ""})",
              "transition: must not be empty"},
        Fault{"look_by_name_without_button", kTables, R"({"name": "A", "look": "boton"})",
              "look: only a button has looks: button is missing"},
        Fault{"table_not_an_object", R"("looks": ["boton"],)", "",
              "t.json: looks: expected an object, got array"},
        Fault{"bad_value_in_a_shared_look",
              R"("looks": {"boton": {"hover": {"rgba": [0, 2, 0, 1]}}},)", "",
              "t.json: looks.boton.hover.rgba[1]: must be from 0 to 1"},
        Fault{"bad_value_in_a_shared_transition",
              R"("transitions": {"menu de inicio": {"in": "zoom"}},)", "",
              R"(t.json: transitions["menu de inicio"].in: unknown transition "zoom")"},
        Fault{"empty_table_name", R"("transitions": {"": {}},)", "",
              "t.json: transitions: a name must not be empty"},
        Fault{"control_character_in_a_name", R"("looks": {"bo\u0007ton": {}},)", "",
              R"(t.json: looks: the name "bo\x07ton" holds a control character)"},
        Fault{"name_written_twice", R"("looks": {"boton": {}, "boton": {}},)", "",
              R"(line 1, column 39: looks: duplicate key "boton", first at line 1, column 26)"}),
    caseName<Fault>);

}  // namespace
