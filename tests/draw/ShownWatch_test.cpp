// What counts as a change of the picture: any item's kind, place, colour, shape, text (by
// content: a label changes its string in place), focus, or the number of items.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "draw/ShownWatch.h"
#include "tests/support/CaseName.h"

namespace draw_tests {
namespace {

using testing_support::PrintTo;

// The text item points at this scene's own label, so a Scene must be used where it was built: in a
// copy, the item would still point at the first scene's string.
struct Scene {
  std::string label = "0";
  host::DrawList list{{540, 960}, 0, {}};
  Scene() {
    host::DrawItem image;
    image.rect = {10, 10, 100, 50};
    host::DrawItem text;
    text.kind = host::DrawItem::Kind::Text;
    text.text = &label;
    text.textSize = 24;
    list.items = {image, text};
  }
};

struct ChangeCase {
  const char* name;
  std::function<void(Scene&)> change;
};

// Item 0 is the image and item 1 the text. TextChangedInPlace leaves the item's pointer alone and
// goes from "0" to "1", so neither the address nor the length gives it away, only the characters.
const ChangeCase kChanges[] = {
    {"Moved", [](Scene& s) { s.list.items[0].rect.x += 0.5f; }},
    {"Recoloured", [](Scene& s) { s.list.items[0].color.a = 0.5f; }},
    {"Reshaped", [](Scene& s) { s.list.items[0].shape = host::Shape::Circle; }},
    {"Turned", [](Scene& s) { s.list.items[0].rotation = 0.1f; }},
    {"Focused", [](Scene& s) { s.list.items[0].focused = true; }},
    {"TextChangedInPlace", [](Scene& s) { s.label = "1"; }},
    {"TextResized", [](Scene& s) { s.list.items[1].textSize = 30; }},
    {"TextBold", [](Scene& s) { s.list.items[1].bold = true; }},
    {"ItemGone", [](Scene& s) { s.list.items.pop_back(); }},
    {"ItemAdded", [](Scene& s) { s.list.items.push_back(s.list.items[0]); }},
    {"CanvasResized", [](Scene& s) { s.list.canvas.x = 600; }},
};

class Change : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(Change, IsSeenOnceAndThenNoMore) {
  Scene s;
  draw::ShownWatch watch;
  // A new watch reports its first list as a change and remembers it. The second call must be quiet
  // before the edit, so that the next true can come only from the edit.
  ASSERT_TRUE(watch.changed(s.list)) << "the first list";
  ASSERT_FALSE(watch.changed(s.list));
  GetParam().change(s);
  EXPECT_TRUE(watch.changed(s.list));
  // Quiet again: the call that reported the change also took the edited list as the one to compare
  // with.
  EXPECT_FALSE(watch.changed(s.list));
}

INSTANTIATE_TEST_SUITE_P(Draw, Change, ::testing::ValuesIn(kChanges),
                         testing_support::caseName<ChangeCase>);

TEST(ShownWatch, TheSameTextInAnotherStringAndTheGameTimeAreNoChange) {
  Scene s;
  draw::ShownWatch watch;
  watch.changed(s.list);
  std::string copy = s.label;
  // The pointer is now a different one while the characters are equal.
  s.list.items[1].text = &copy;
  s.list.time = 99;
  EXPECT_FALSE(watch.changed(s.list));
}

TEST(ShownWatch, AForgottenListIsAChangeWhateverItHolds) {
  Scene s;
  draw::ShownWatch watch;
  watch.changed(s.list);
  watch.forget();
  EXPECT_TRUE(watch.changed(s.list));
}

}  // namespace
}  // namespace draw_tests
