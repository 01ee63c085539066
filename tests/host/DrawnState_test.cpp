// Texts and visibility computed for drawing: counts of shown objects, another label's text,
// conditions on shown flags, a label's number and a recent reload. What the game set (texts,
// shown flags, hit-tests) stays as it was.
#include <gtest/gtest.h>

#include "tests/host/LooksTesting.h"

namespace {

using looks::LooksTest;
using Kind = host::DrawItem::Kind;

constexpr const char* kLevel = R"(
  {"name": "Tick1", "shown": false}, {"name": "Tick2", "shown": false},
  {"name": "Pantalla", "shown": false},
  {"name": "Tick3", "parent": "Pantalla"},
  {"name": "Progreso", "label": {"text": "puesto por el juego"},
   "drawText": {"countShown": ["Tick1", "Tick2", "Tick3"], "format": "{n}/3"}},
  {"name": "Estrellas", "label": {"text": "4"}},
  {"name": "Vuelven", "label": {}, "drawText": {"textOf": "Estrellas", "format": "+{text} ★"}},
  {"name": "Marca", "image": {}, "drawIf": {"allShown": ["Tick1", "Tick2", "Tick3"]}},
  {"name": "Contador", "label": {"text": "50"}},
  {"name": "Etapa1", "image": {}, "drawIf": {"label": "Contador", "atLeast": 34}},
  {"name": "Etapa2", "image": {}, "drawIf": {"label": "Contador", "atLeast": 17, "atMost": 33}},
  {"name": "Visible", "image": {}, "drawIf": {"noneShown": ["Tick1"], "label": "Contador",
                                             "atLeast": 1}})";

std::string textOf(const host::DrawList& list, std::string_view name) {
  for (const auto& item : list.items)
    if (item.object->name() == name && item.kind == Kind::Text) return *item.text;
  return "(not drawn)";
}

TEST_F(LooksTest, ALabelMayDrawACountOfShownObjectsOrAnotherLabelsText) {
  loadObjects(kLevel);
  EXPECT_EQ(textOf(draw(), "Progreso"), "1/3") << "own flags count, on a hidden screen too";
  object("Tick1").setShown(true);
  EXPECT_EQ(textOf(draw(), "Progreso"), "2/3");
  EXPECT_EQ(object("Progreso").label()->text, "puesto por el juego") << "the game's own text";
  EXPECT_EQ(textOf(draw(), "Vuelven"), "+4 ★");
  object("Estrellas").label()->text = "12";
  EXPECT_EQ(textOf(draw(), "Vuelven"), "+12 ★");
}

TEST_F(LooksTest, AComputedTextIsNoLongerThanAnyTextASceneMayHold) {
  std::string format;
  for (int i = 0; i < 600; ++i) format += "{text}";
  std::string longText = "é";
  while (longText.size() < 4000) longText += "ñé";
  loadObjects(R"({"name": "Largo", "label": {"text": ")" + longText + R"("}},
                 {"name": "Copia", "label": {}, "drawText": {"textOf": "Largo", "format": ")" +
              format + R"("}})");
  const std::string drawn = textOf(draw(), "Copia");
  EXPECT_LE(drawn.size(), 4096u);
  EXPECT_GT(drawn.size(), 4090u);
  EXPECT_NE(static_cast<unsigned char>(drawn.back()) & 0xC0, 0xC0) << "not cut inside a character";
  EXPECT_EQ(drawn.substr(0, 40), longText.substr(0, 40));
}

TEST_F(LooksTest, AnObjectIsDrawnOnlyWhileItsConditionsHold) {
  loadObjects(kLevel);
  const auto drawn = [&](std::string_view name) { return itemOf(draw(), name) != nullptr; };
  EXPECT_FALSE(drawn("Marca"));
  object("Tick1").setShown(true);
  object("Tick2").setShown(true);
  EXPECT_TRUE(drawn("Marca"));
  EXPECT_TRUE(object("Marca").shownInHierarchy());
  EXPECT_TRUE(drawn("Etapa1"));
  EXPECT_FALSE(drawn("Etapa2"));
  EXPECT_FALSE(drawn("Visible")) << "Tick1 is shown";
  object("Tick1").setShown(false);
  EXPECT_TRUE(drawn("Visible"));
  // The creature's stages as the count falls, and the counter gone at 0.
  for (const auto& [text, one, two, visible] :
       {std::tuple{"34", true, false, true}, std::tuple{"33", false, true, true},
        std::tuple{"17", false, true, true}, std::tuple{"16", false, false, true},
        std::tuple{"0", false, false, false}, std::tuple{"", false, false, false},
        std::tuple{"veinte", false, false, false}}) {
    object("Contador").label()->text = text;
    EXPECT_EQ(drawn("Etapa1"), one) << text;
    EXPECT_EQ(drawn("Etapa2"), two) << text;
    EXPECT_EQ(drawn("Visible"), visible) << text;
  }
  // What is not drawn is not touched: a tap passes it by to what lies under it.
  object("Contador").label()->text = "0";
  EXPECT_EQ(host->hitTest(object("Etapa1").rect().centre()), nullptr)
      << "neither the stages nor the counter are drawn: nothing takes the tap";
  object("Contador").label()->text = "34";
  EXPECT_EQ(host->hitTest(object("Etapa1").rect().centre()), &object("Visible"));
}

TEST_F(LooksTest, AnObjectMayBeDrawnOnlyForAWhileAfterAReloadNotTheFirstLoad) {
  load(host::parseScene(R"({"scene": "Test", "objects": [
      {"name": "Borrada", "label": {"text": "Partida borrada"},
       "drawIf": {"reloadedWithin": 2.5}}]})",
                        "t.json", registry));
  EXPECT_EQ(textOf(draw(), "Borrada"), "(not drawn)");
  EXPECT_FALSE(host->animating());
  run(1);
  host->loadScene("Test");
  EXPECT_EQ(textOf(draw(), "Borrada"), "Partida borrada");
  EXPECT_TRUE(host->animating()) << "it will go by itself";
  run(2.4);
  EXPECT_EQ(textOf(draw(), "Borrada"), "Partida borrada");
  run(0.2);
  EXPECT_EQ(textOf(draw(), "Borrada"), "(not drawn)");
  EXPECT_FALSE(host->animating());
}

}  // namespace
