// The scene as the generator writes it, in fewer bytes, reads as the scene written out in
// full: compacting changes how the scene is written, never what the game reads.
#include "assets/generator/Compact.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <variant>

#include "assets/generator/Scene.h"
#include "game/Juego.h"
#include "host/SceneLoader.h"
#include "input/FrontEndLink.h"
#include "tests/assets/ShippedContent.h"

namespace {

using nlohmann::json;

// Writes what the loader parsed from a scene as text, then compares a scene written in full with
// the same scene compacted. The small helpers turn numbers, colours, look states and field values
// into strings, describe joins them for one object, and expectSameTrees walks two object trees in
// step. Numbers are printed with nine significant digits, enough to tell any two different floats
// apart. The first test sends both forms through the same loader; the second looks at the JSON
// that compacting itself leaves behind.
std::string number(float f) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(f));
  return text;
}
std::string colour(const host::Color& c) {
  return number(c.r) + " " + number(c.g) + " " + number(c.b) + " " + number(c.a);
}
// Missing values are written as "-" so that an absent state, an absent colour and a real value
// read differently: no state gives "-", while a state holding only a scale of 0.5 gives "- / - /
// 0.5".
std::string state(const std::optional<host::LookState>& s) {
  if (!s) return "-";
  return (s->color ? colour(*s->color) : "-") + " / " +
         (s->textColor ? colour(*s->textColor) : "-") + " / " + number(s->scale);
}

std::string pose(const host::Pose& p) {
  return number(p.shift.x) + " " + number(p.shift.y) + " " + number(p.scale) + " " +
         number(p.alpha);
}
// The fieldValue overloads serve the std::visit in describe, whose lambda must compile for every
// type a field's value can hold. A new alternative there needs a printable overload here.
std::string fieldValue(const std::monostate&) {
  return "null";
}
std::string fieldValue(bool b) {
  return b ? "true" : "false";
}
std::string fieldValue(std::int32_t i) {
  return std::to_string(i);
}
std::string fieldValue(float f) {
  return number(f);
}
std::string fieldValue(const std::string& s) {
  return s;
}

// What the game reads of an object, as text: a difference shows where it lies.
std::string describe(const host::ObjectDoc& o) {
  const auto rect = [](const host::Rect& r) {
    return number(r.x) + " " + number(r.y) + " " + number(r.w) + " " + number(r.h);
  };
  std::string d = o.name + " rect " + rect(o.rect) + " wide " + rect(o.wideRect) +
                  (o.shown ? " shown" : " hidden");
  // Optional parts add text only when present, so a label, image or animator that just one of the
  // two scenes has makes the strings differ.
  if (o.label)
    d += " label[" + o.label->text + " " + number(o.label->size) + " " + colour(o.label->color) +
         " " + std::to_string(static_cast<int>(o.label->align)) + (o.label->bold ? " bold]" : "]");
  if (o.image)
    d += " image[" + std::to_string(static_cast<int>(o.image->shape)) + " " +
         colour(o.image->color) + (o.image->hit ? " hit " : " ") + number(o.image->radius) + " " +
         number(o.image->moves) + "]";
  if (o.button)
    for (const host::BindingDoc& b : *o.button)
      d += " call[" + b.object + " " + b.component + " " + b.operation + " " +
           b.argument.value_or("-") + "]";
  if (o.back) d += " back";
  if (o.audioClip) d += " audio " + *o.audioClip;
  for (const host::ComponentDoc& c : o.components) {
    d += " " + c.cls->name + "{";
    // The visitor takes whichever type the value holds and overload resolution picks the matching
    // fieldValue; the monostate case prints "null".
    for (const host::FieldDoc& f : c.fields)
      d += f.def->name + "=" + std::visit([](const auto& v) { return fieldValue(v); }, f.value) +
           " ";
    d += "}";
  }
  if (o.animator)
    for (const host::ParameterDoc& p : *o.animator) {
      d += " parameter[" + p.name + (p.isTrigger ? " trigger " : " bool ") +
           std::to_string(static_cast<int>(p.effect)) + " " + p.target + " " + p.shows;
      if (p.tween)
        d += " " + pose(p.tween->from) + " -> " + pose(p.tween->to) + " " +
             number(p.tween->duration) + " " + std::to_string(static_cast<int>(p.tween->curve));
      d += "]";
    }

  if (o.visual && o.visual->transition) {
    const host::Transition& t = *o.visual->transition;
    d += " transition[" + std::to_string(static_cast<int>(t.in)) + " " +
         std::to_string(static_cast<int>(t.out)) + " " + number(t.duration) + " " +
         std::to_string(static_cast<int>(t.curve)) + " " + number(t.removalFade) + "]";
  }
  if (o.visual && o.visual->drawIf) {
    const host::DrawIfDoc& c = *o.visual->drawIf;
    // Each limit is itself optional; "-" keeps an unset limit apart from one set to 0.
    d += " drawIf[" + std::to_string(c.allShown.size()) + " " + std::to_string(c.noneShown.size()) +
         " " + c.label + " " + (c.atLeast ? number(*c.atLeast) : "-") + " " +
         (c.atMost ? number(*c.atMost) : "-") + " " +
         (c.reloadedWithin ? number(*c.reloadedWithin) : "-") + "]";
  }
  if (o.visual && o.visual->drawText)
    d += " drawText[" + o.visual->drawText->textOf + " " + o.visual->drawText->format + "]";
  if (o.visual && o.visual->stackGap) d += " stack " + number(*o.visual->stackGap);
  // Written for every object that has a visual part, even with no sound name, so having that part
  // and lacking it never read alike.
  if (o.visual) d += " sound " + o.visual->showSound;
  if (o.visual && o.visual->look)
    d += " look[" + state(o.visual->look->hover) + " | " + state(o.visual->look->pressed) + " | " +
         state(o.visual->look->chosen) + "]";
  return d;
}

// Returns void because ASSERT_EQ needs to return early. On a size mismatch it leaves only this
// level, before the loop could index past the shorter list, and the caller goes on with the next
// sibling.
void expectSameTrees(const std::vector<host::ObjectDoc>& full,
                     const std::vector<host::ObjectDoc>& compact, int& compared) {
  ASSERT_EQ(full.size(), compact.size());
  for (std::size_t i = 0; i < full.size(); ++i) {
    // The counter is passed by reference through the recursion and across both calls in the test,
    // so it ends as the total over objects, templates and all their descendants.
    ++compared;
    EXPECT_EQ(describe(full[i]), describe(compact[i]));
    expectSameTrees(full[i].children, compact[i].children, compared);
  }
}

TEST(CompactScene, ReadsAsTheSceneWrittenOutInFull) {
  const host::json::JsonTree full = scenegen::buildScene(testing_support::shippedQuiz());
  // compact changes the tree it is given, so it works on a copy and the full form stays as it was
  // built.
  host::json::JsonTree compact = full;
  scenegen::compact(compact);
  // Both scenes are parsed against this one registry, with the classes declared first, so a
  // difference can only come from the scene text.
  host::Registry registry;
  juegoquiz::declararClases(registry);
  input::declareFrontEndLink(registry);
  const host::SceneDoc a = host::parseScene(full.dump(), "full.json", registry);
  const host::SceneDoc b = host::parseScene(compact.dump(), "compact.json", registry);
  // Stops the test here if either canvas is missing, since the next lines dereference both.
  ASSERT_TRUE(a.wideCanvas && b.wideCanvas) << "the scene has a wide arrangement";
  EXPECT_EQ(a.wideCanvas->x, b.wideCanvas->x);
  EXPECT_EQ(a.wideCanvas->y, b.wideCanvas->y);
  int compared = 0;
  expectSameTrees(a.objects, b.objects, compared);
  expectSameTrees(a.templates, b.templates, compared);
  // Guards against an empty success: two scenes with no objects would also compare as equal.
  EXPECT_GT(compared, 4000);
  // Compacting must save more than a quarter: a full scene of 4000 bytes has to come out below
  // 3000.
  EXPECT_LT(compact.dump().size(), full.dump().size() * 3 / 4);
}

// A look two entries carry is named once, after the first; one that a single entry carries
// stays where it is; a transition is named by what it holds, its defaults left out.
TEST(CompactScene, NamesWhatEntriesRepeat) {
  const json look = {{"pressed", {{"scale", 0.5}}}};
  // The duration and ease given here are the defaults, which is why the expected transition below
  // keeps only "in" and "out".
  const json screen = {{"in", "fade"}, {"out", "fade"}, {"duration", 0.2}, {"ease", "outCubic"}};
  json document = {{"scene", "S"},
                   {"objects",
                    {{{"name", "A"}, {"look", look}},
                     {{"name", "B"}, {"look", look}, {"transition", screen}},
                     {{"name", "C"}, {"look", {{"hover", {{"scale", 2}}}}}}}},
                   {"templates", {{{"name", "T"}, {"transition", screen}}}}};
  // The document passes through text in both directions because compact takes a JsonTree, while
  // the expectations are written with nlohmann's json.
  host::json::JsonTree tree = host::json::JsonTree::parse(document.dump());
  scenegen::compact(tree);
  document = json::parse(tree.dump());
  // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
  // two macro arguments.
  EXPECT_EQ(document["looks"], (json{{"A", look}}));
  EXPECT_EQ(document["objects"][0]["look"], "A");
  EXPECT_EQ(document["objects"][1]["look"], "A");
  EXPECT_EQ(document["objects"][2]["look"], (json{{"hover", {{"scale", 2}}}}));
  // The two users of this transition are B among the objects and T among the templates, so repeats
  // must be counted across both lists.
  EXPECT_EQ(document["transitions"],
            (json{{"in fade, out fade", {{"in", "fade"}, {"out", "fade"}}}}));
  EXPECT_EQ(document["objects"][1]["transition"], "in fade, out fade");
  EXPECT_EQ(document["templates"][0]["transition"], "in fade, out fade");
}

}  // namespace
