// Keyboard: Tab and arrows move the focus between reachable shown buttons, Enter and Space
// press, Escape presses the topmost shown back control.
#include <gtest/gtest.h>

#include "tests/support/HostFixture.h"

namespace {

using host::Key;
using testing_support::callOf;
using testing_support::journal;
using testing_support::Obj;
using testing_support::scene;

class Focus : public testing_support::HostTest {
 protected:
  // Uno and Dos can be reached. Oculto is hidden, and Tapado lies wholly under Tapa, which comes
  // later in the scene and so on top. The journal is emptied after the first frame, so that it
  // holds just what the test's own keys cause.
  void SetUp() override {
    HostTest::SetUp();
    load(scene(
        "Test",
        {Obj("Uno", {0, 0, 100, 50}).component(probe).button({callOf("Uno", "Probe", "Quiet")}),
         Obj("Dos", {0, 100, 100, 50})
             .component(probe)
             .button({callOf("Dos", "Probe", "Quiet")}, true),
         Obj("Oculto", {0, 200, 100, 50})
             .hidden()
             .component(probe)
             .button({callOf("Oculto", "Probe", "Quiet")}),
         Obj("Tapado", {0, 300, 100, 50})
             .component(probe)
             .button({callOf("Tapado", "Probe", "Quiet")}),
         Obj("Tapa", {0, 290, 200, 100}).image()}));
    frames(1);
    journal().clear();
  }
  // Gives an empty name when nothing has the focus.
  std::string focusedName() {
    host::SceneObject* f = host->focused();
    return f ? f->name() : "";
  }
  // Runs a frame after the key, so that its effects are in place before the test looks.
  void press(Key k) {
    host->key(k);
    frames(1);
  }
};

TEST_F(Focus, OnlyShownButtonsThatATapWouldReachTakeTheFocus) {
  std::vector<std::string> names;
  for (auto* b : host->focusableButtons()) names.push_back(b->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Uno", "Dos"}));
}

TEST_F(Focus, TabMovesForwardAndWrapsShiftTabMovesBack) {
  press(Key::Tab);
  EXPECT_EQ(focusedName(), "Uno");
  press(Key::Down);
  EXPECT_EQ(focusedName(), "Dos");
  // From Dos, the last one, Tab wraps round to Uno; Shift+Tab then wraps the other way, back to
  // Dos.
  press(Key::Tab);
  EXPECT_EQ(focusedName(), "Uno");
  press(Key::ShiftTab);
  EXPECT_EQ(focusedName(), "Dos");
}

TEST_F(Focus, TheDrawListMarksTheFocusedButtonAlone) {
  press(Key::Tab);
  press(Key::Tab);
  host::DrawList list;
  host->buildDrawList(list);
  std::vector<std::string> marked;
  for (const auto& item : list.items)
    if (item.focused) marked.push_back(item.object->name());
  // The second Tab moved the mark on, so Uno, focused before, must have lost it.
  EXPECT_EQ(marked, (std::vector<std::string>{"Dos"}));
}

TEST_F(Focus, EnterPressesTheFocusedButtonAndEscapeTheBackControl) {
  press(Key::Enter);  // nothing focused yet
  press(Key::Tab);
  press(Key::Enter);
  press(Key::Space);
  press(Key::Escape);
  std::vector<std::string> pressed;
  for (const auto& line : journal())
    if (line.starts_with("Quiet")) pressed.push_back(line);
  // The first Enter adds no line as nothing had the focus. Enter and Space then press Uno once
  // each. Escape goes to Dos, whose button was set up with true, although Uno still has the focus.
  EXPECT_EQ(pressed, (std::vector<std::string>{"Quiet Uno", "Quiet Uno", "Quiet Dos"}));
}

}  // namespace
