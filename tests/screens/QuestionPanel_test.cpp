// A question panel closes its 25 detailed question screens at once.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScreenScenes.h"

namespace {

using testing_support::named;
using testing_support::Obj;
using testing_support::scene;

// Checks the panel class twice over: its declared fields and single operation, and the effect of
// that operation on loaded scenes. This helper builds the numbered names that serve both as field
// names and as object names, so the tests can map a panel's slots to whichever question screens
// they like.
std::string detallada(int i) {
  return "Pregunta" + std::to_string(i) + "Detallada";
}

class QuestionPanel : public testing_support::ScreensTest {};

TEST_F(QuestionPanel, ItsFieldsArePregunta1To25DetalladaInOrderAndItsOneOperation) {
  const host::ComponentClass* c = cls("PanelPreguntasScript");
  // Stops the test on a wrong count, because the loop below indexes 25 entries. Names count from 1
  // and the vector from 0, hence i - 1.
  ASSERT_EQ(c->fields.size(), 25u);
  for (int i = 1; i <= 25; ++i) {
    EXPECT_EQ(c->fields[static_cast<std::size_t>(i - 1)].name, detallada(i));
    EXPECT_EQ(c->fields[static_cast<std::size_t>(i - 1)].kind, host::FieldKind::Object);
  }
  ASSERT_EQ(c->methods.size(), 1u);
  EXPECT_EQ(c->methods[0].name, "DesactivarPreguntas");
}

TEST_F(QuestionPanel, DesactivarPreguntasHidesAll25ShownOrNot) {
  // The second band's panel: its slots hold questions 26 to 50, every fourth one hidden
  // already; question 51 belongs to another panel and stays as it is.
  std::vector<std::pair<std::string, decltype(host::FieldDoc::value)>> fields;
  std::vector<host::ObjectDoc> objects;
  // Slot names stay 1 to 25 while the objects are shifted by 25: slot 1 holds question 26 and slot
  // 25 holds question 50.
  for (int i = 1; i <= 25; ++i) fields.push_back({detallada(i), named(detallada(25 + i))});
  for (int n = 26; n <= 51; ++n) {
    Obj screen(detallada(n));
    if (n % 4 == 0) screen.hidden();
    screen.children({Obj(detallada(n) + "Texto")});
    objects.push_back(screen);
  }
  objects.push_back(Obj("PanelPreguntas2").component(cls("PanelPreguntasScript"), fields));
  load(scene("Test", objects));
  frames(1);

  call("PanelPreguntas2", "PanelPreguntasScript", "DesactivarPreguntas");
  frames(1);
  for (int n = 26; n <= 50; ++n) {
    EXPECT_FALSE(object(detallada(n)).shownSelf()) << n;
    // The text child was never hidden itself, so it can only disappear through its parent screen.
    EXPECT_FALSE(shown(detallada(n) + "Texto")) << n;
  }
  EXPECT_TRUE(object(detallada(51)).shownSelf());
  EXPECT_TRUE(shown("PanelPreguntas2"));
  EXPECT_TRUE(services.log.lines.empty()) << services.log.lines.front();
}

// Only the first and last slots are filled. A loop that stopped at the first empty slot would
// leave question 25 shown.
TEST_F(QuestionPanel, EmptySlotsAreSkipped) {
  load(scene("Test", {Obj(detallada(1)), Obj(detallada(25)),
                      Obj("Panel").component(cls("PanelPreguntasScript"),
                                             {{detallada(1), named(detallada(1))},
                                              {detallada(25), named(detallada(25))}})}));
  call("Panel", "PanelPreguntasScript", "DesactivarPreguntas");
  frames(1);
  EXPECT_FALSE(object(detallada(1)).shownSelf());
  EXPECT_FALSE(object(detallada(25)).shownSelf());
  EXPECT_TRUE(services.log.lines.empty()) << services.log.lines.front();
}

}  // namespace
