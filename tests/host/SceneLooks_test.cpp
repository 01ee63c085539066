// The loader's keys for looks: what a valid file makes of them, and one clear line for each
// fault, naming the key.
#include <gtest/gtest.h>

#include <string>

#include "host/Failure.h"
#include "tests/host/SceneTesting.h"
#include "tests/support/CaseName.h"

namespace {

using scenetest::load;
using scenetest::scene;
using testing_support::caseName;

TEST(SceneLooks, ReadsEveryKeyOfLooks) {
  const host::SceneDoc doc = load(scene(R"(
    {"name": "Boton", "image": {"moves": 2.5}, "label": {}, "button": {"calls": []},
     "transition": {"in": "slideTop", "out": "scale", "duration": 0.15, "ease": "outBack",
                    "removalFade": 0.4},
     "look": {"pressed": {"scale": 0.95}, "chosen": {"rgba": [0, 1, 0, 1]}},
     "drawIf": {"allShown": ["A", "B"], "noneShown": ["B"], "label": "A", "atLeast": 1,
                "atMost": 16, "reloadedWithin": 2.5},
     "drawText": {"countShown": ["A", "B"], "format": "{n}/2"},
     "stack": {"gap": 8}, "showSound": "logro",
     "animator": {"parameters": [{"name": "T", "kind": "trigger",
                                  "tween": {"alpha": [0, 1], "y": [-10, 0]}}]}},
    {"name": "A", "label": {"text": "3"}}, {"name": "B"})"));
  const host::ObjectDoc& o = doc.objects[0];
  EXPECT_FLOAT_EQ(o.image->moves, 2.5f);
  ASSERT_TRUE(o.visual);
  const host::VisualDoc& v = *o.visual;
  EXPECT_EQ(v.transition->in, host::Entrance::SlideTop);
  EXPECT_EQ(v.transition->out, host::Entrance::Scale);
  EXPECT_FLOAT_EQ(v.transition->duration, 0.15f);
  EXPECT_EQ(v.transition->curve, host::Ease::OutBack);
  EXPECT_FLOAT_EQ(v.transition->removalFade, 0.4f);
  EXPECT_FALSE(v.look->hover);
  EXPECT_FLOAT_EQ(v.look->pressed->scale, 0.95f);
  EXPECT_EQ(v.look->chosen->color, (host::Color{0, 1, 0, 1}));
  const host::EntryRef a{host::EntryRef::List::Objects, 1};
  const host::EntryRef b{host::EntryRef::List::Objects, 2};
  EXPECT_EQ(v.drawIf->resolvedAll, (std::vector<host::EntryRef>{a, b}));
  EXPECT_EQ(v.drawIf->resolvedNone, (std::vector<host::EntryRef>{b}));
  EXPECT_EQ(v.drawIf->resolvedLabel, a);
  EXPECT_EQ(v.drawIf->atLeast, 1.f);
  EXPECT_EQ(v.drawIf->atMost, 16.f);
  EXPECT_EQ(v.drawIf->reloadedWithin, 2.5f);
  EXPECT_EQ(v.drawText->resolvedCount, (std::vector<host::EntryRef>{a, b}));
  EXPECT_EQ(v.drawText->format, "{n}/2");
  EXPECT_EQ(v.stackGap, 8.f);
  EXPECT_EQ(v.showSound, "logro");
  const host::Tween& t = *(*o.animator)[0].tween;
  EXPECT_FLOAT_EQ(t.from.alpha, 0);
  EXPECT_FLOAT_EQ(t.from.shift.y, -10);
  EXPECT_FLOAT_EQ(t.to.scale, 1) << "left out: at rest";
  EXPECT_FALSE(doc.objects[1].visual) << "an object without looks carries nothing for them";
}

struct Fault {
  const char* name;
  const char* entry;
  const char* message;
};
using testing_support::PrintTo;

class SceneLookFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(SceneLookFaults, SaysWhereAndWhy) {
  const std::string json =
      scene(std::string(GetParam().entry) + R"(, {"name": "L", "label": {}}, {"name": "N"})");
  try {
    load(json);
    FAIL() << "accepted";
  } catch (const host::SceneError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Looks, SceneLookFaults,
    ::testing::Values(
        Fault{"unknown_entrance", R"({"name": "A", "transition": {"in": "zoom"}})",
              R"(transition.in: unknown transition "zoom" (expected one of: none, fade)"},
        Fault{"unknown_curve", R"({"name": "A", "transition": {"ease": "bounce"}})",
              R"(transition.ease: unknown easing curve "bounce")"},
        Fault{"zero_duration", R"({"name": "A", "transition": {"duration": 0}})",
              "transition.duration: must be greater than 0"},
        Fault{"endless_duration", R"({"name": "A", "transition": {"duration": 1e9}})",
              "transition.duration: must be from 0 to 60"},
        Fault{"look_without_button", R"({"name": "A", "look": {}})",
              "look: only a button has looks: button is missing"},
        Fault{"look_state_key",
              R"({"name": "A", "button": {"calls": []}, "look": {"hover": {"color": 1}}})",
              "look.hover.color: unknown key (known keys: rgba, textRgba, scale)"},
        Fault{
            "look_colour_out_of_range",
            R"({"name": "A", "button": {"calls": []}, "look": {"hover": {"rgba": [0, 2, 0, 1]}}})",
            "look.hover.rgba[1]: must be from 0 to 1"},
        Fault{"look_colour_not_a_number",
              R"({"name": "A", "button": {"calls": []},
                  "look": {"chosen": {"textRgba": [0, 0, "1", 1]}}})",
              "look.chosen.textRgba[2]: expected a number, got string"},
        Fault{"empty_condition", R"({"name": "A", "drawIf": {}})", "drawIf: names no condition"},
        Fault{"bound_without_label", R"({"name": "A", "drawIf": {"atMost": 3}})",
              "drawIf.atMost: compares the number of a label: drawIf.label is missing"},
        Fault{"condition_names_nothing", R"({"name": "A", "drawIf": {"allShown": ["N", "Z"]}})",
              R"(drawIf.allShown[1]: no object named "Z")"},
        // Names that no entry carries: the message quotes the name as the file wrote it.
        Fault{"condition_label_of_nothing", R"({"name": "A", "drawIf": {"label": "Zeta"}})",
              R"(drawIf.label: no object named "Zeta")"},
        Fault{"text_of_nothing", R"({"name": "A", "label": {}, "drawText": {"textOf": "Zeta"}})",
              R"(drawText.textOf: no object named "Zeta")"},
        Fault{"number_of_no_label", R"({"name": "A", "drawIf": {"label": "N", "atLeast": 1}})",
              R"(drawIf.label: "N" (objects[2]) has no label)"},
        Fault{"text_without_label", R"({"name": "A", "drawText": {"textOf": "L"}})",
              "drawText: draws a label's text: label is missing"},
        Fault{"text_of_two_sources",
              R"({"name": "A", "label": {}, "drawText": {"textOf": "L", "countShown": ["N"]}})",
              "drawText: takes one of countShown, textOf and value"},
        Fault{"text_of_no_label", R"({"name": "A", "label": {}, "drawText": {"textOf": "N"}})",
              R"(drawText.textOf: "N" (objects[2]) has no label)"},
        Fault{"empty_count", R"({"name": "A", "label": {}, "drawText": {"countShown": []}})",
              "drawText.countShown: must not be empty"},
        Fault{"negative_gap", R"({"name": "A", "stack": {"gap": -1}})",
              "stack.gap: must be from 0 to 10000"},
        Fault{"empty_sound", R"({"name": "A", "showSound": ""})", "showSound: must not be empty"},
        Fault{"tween_not_a_pair",
              R"({"name": "A", "animator": {"parameters": [{"name": "T", "kind": "trigger",
                  "tween": {"scale": [2]}}]}})",
              "animator.parameters[0].tween.scale: expected two numbers [from, to]"},
        Fault{"tween_alpha_out_of_range",
              R"({"name": "A", "animator": {"parameters": [{"name": "T", "kind": "trigger",
                  "tween": {"alpha": [0, 2]}}]}})",
              "animator.parameters[0].tween.alpha: must be from 0 to 1"}),
    caseName<Fault>);

}  // namespace
