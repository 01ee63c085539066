// The draw list: shown objects in drawing order, with animator effects applied.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

namespace {

using testing_support::Obj;
using testing_support::scene;

class DrawListTest : public testing_support::HostTest {
 protected:
  // The pointer aims into the list passed in, so that list must outlive it. An object may have an
  // image item and a text item; this finds the image one, and null means no image was drawn under
  // that name.
  const host::DrawItem* itemOf(const host::DrawList& list, std::string_view name) {
    for (const auto& item : list.items)
      if (item.object->name() == name && item.kind == host::DrawItem::Kind::Image) return &item;
    return nullptr;
  }
  host::DrawList draw() {
    host::DrawList list;
    host->buildDrawList(list);
    return list;
  }
};

TEST_F(DrawListTest, ShownObjectsInTreeOrderHiddenOnesLeftOut) {
  load(scene("Test", {Obj("Fondo").image().label("hola").children({Obj("Hijo").image()}),
                      Obj("Oculto").hidden().image(), Obj("Arriba").image()}));
  std::vector<std::string> names;
  for (const auto& item : draw().items) names.push_back(item.object->name());
  // Fondo comes twice because its image and its label are separate items. Both come before its
  // child Hijo, and the hidden Oculto adds nothing.
  EXPECT_EQ(names, (std::vector<std::string>{"Fondo", "Fondo", "Hijo", "Arriba"}));
}

TEST_F(DrawListTest, ATriggerPulsesItsTargetAndTheTargetsChildrenThenSettles) {
  load(scene("Test", {Obj("Pantalla")
                          .trigger("Toca", host::Effect::Pulse, "Criatura")
                          .children({Obj("Criatura", {100, 100, 100, 100})
                                         .image()
                                         .children({Obj("Ojo", {120, 120, 10, 10}).image()})})}));
  object("Pantalla").animator()->setTrigger("Toca");
  host->runFrame(0.125);  // the top of the pulse
  // Kept in a variable because the pointers from itemOf are used over several statements. A list
  // built inside the call would be gone by the next line.
  host::DrawList during = draw();
  const host::DrawItem* criatura = itemOf(during, "Criatura");
  ASSERT_NE(criatura, nullptr);
  EXPECT_GT(criatura->rect.w, 100);
  // The resting rect runs from 100 to 200, so its centre is 150 however wide the pulse makes it.
  EXPECT_NEAR(criatura->rect.x + criatura->rect.w / 2, 150, 1e-3) << "scaled about its centre";
  EXPECT_LT(itemOf(during, "Ojo")->rect.x, 120) << "children move with it";
  EXPECT_EQ(itemOf(during, "Pantalla"), nullptr);
  // Brings the time since the trigger to 0.375 s, by which the width is back at its resting 100.
  host->runFrame(0.25);
  EXPECT_FLOAT_EQ(itemOf(draw(), "Criatura")->rect.w, 100);
}

TEST_F(DrawListTest, ABooleanWithShowsSwitchesThatObjectAndBurstFadesItsTarget) {
  load(scene("Test", {Obj("Pantalla")
                          .boolean("Explota", host::Effect::Burst, "Criatura", "Cerrar")
                          .children({Obj("Criatura", {100, 100, 100, 100}).image(),
                                     Obj("Cerrar").hidden().image()})}));
  host::Animator& a = *object("Pantalla").animator();
  a.setBool("Explota", true);
  EXPECT_TRUE(object("Cerrar").shownSelf());
  host->runFrame(1);
  EXPECT_FLOAT_EQ(itemOf(draw(), "Criatura")->color.a, 0) << "gone once the burst is over";
  a.setBool("Explota", false);
  EXPECT_FALSE(object("Cerrar").shownSelf());
  // Clearing the flag brings the colour back at once; no frame runs in between.
  EXPECT_FLOAT_EQ(itemOf(draw(), "Criatura")->color.a, 1);
}

TEST_F(DrawListTest, AnUnknownParameterIsLoggedAndChangesNothing) {
  load(scene("Test", {Obj("Pantalla").trigger("Toca")}));
  object("Pantalla").animator()->setBool("Toca", true);
  object("Pantalla").animator()->setTrigger("Nada");
  // One line for each call: Toca exists but is a trigger, so setting it as a boolean counts as
  // unknown too, and Nada does not exist at all.
  EXPECT_EQ(services.log.lines.size(), 2u);
  EXPECT_EQ(object("Pantalla").animator()->triggerCount("Toca"), 0);
}

}  // namespace
