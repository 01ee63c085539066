// Button looks: hover and pressed follow the pointer, chosen marks the last pressed of a
// group until it is hidden; none of it reaches the game.
#include <gtest/gtest.h>

#include "tests/host/LooksTesting.h"

namespace {

using looks::LooksTest;

// Checks the colours and sizes drawn for buttons as the pointer moves, presses and releases, and
// as scenes hide or reload. Tests load kQuestion, act through the host and read the result back
// with drawnOf. Hover and pressed looks show without a frame, while the tests run one after a
// press before expecting the chosen look.
const host::Color kPlain{0, 0, 1, 1};
// These colours repeat the rgba values inside kQuestion, so a change there has to be made here
// too.
const host::Color kHover{0, 1, 1, 1};
const host::Color kChosen{0, 1, 0, 1};

// Two answers side by side in a question, and a veil over the second answer's lower half.
constexpr const char* kQuestion = R"(
  {"name": "Pregunta", "rect": [0, 0, 400, 400]},
  {"name": "Uno", "parent": "Pregunta", "rect": [0, 0, 100, 100], "image": {"rgba": [0, 0, 1, 1]},
   "label": {"text": "1", "rgba": [0, 0, 0, 1]}, "button": {"calls": []},
   "look": {"hover": {"rgba": [0, 1, 1, 1]}, "pressed": {"scale": 0.5},
            "chosen": {"rgba": [0, 1, 0, 1], "textRgba": [1, 1, 1, 1]}}},
  {"name": "Dos", "parent": "Pregunta", "rect": [200, 0, 100, 100], "image": {"rgba": [0, 0, 1, 1]},
   "button": {"calls": []},
   "look": {"hover": {"rgba": [0, 1, 1, 1]}, "chosen": {"rgba": [0, 1, 0, 1]}}},
  {"name": "Velo", "rect": [200, 50, 100, 50], "image": {"rgba": [0, 0, 0, 0.5]}})";

TEST_F(LooksTest, HoverMarksTheButtonATapUnderThePointerWouldReach) {
  loadObjects(kQuestion);
  EXPECT_EQ(drawnOf("Uno").item.color, kPlain);
  host->pointerMove({50, 50});
  EXPECT_EQ(drawnOf("Uno").item.color, kHover) << "at once, without a frame";
  EXPECT_EQ(host->nextWork(), std::nullopt) << "nothing for the game to do";
  host->pointerMove({250, 25});
  EXPECT_EQ(drawnOf("Uno").item.color, kPlain);
  EXPECT_EQ(drawnOf("Dos").item.color, kHover);
  // The veil covers y from 50 to 100, so moving from y 25 to 75 stays inside Dos but puts the veil
  // on top.
  host->pointerMove({250, 75});
  EXPECT_EQ(drawnOf("Dos").item.color, kPlain) << "under the veil, a tap would not reach it";
  // This point lies outside every rectangle, which leaves nothing hovered.
  host->pointerMove({-1, -1});
  EXPECT_EQ(drawnOf("Dos").item.color, kPlain);
}

TEST_F(LooksTest, PressedHoldsWhileThePointerIsDownOnTheSameButton) {
  loadObjects(kQuestion);
  host->pointerDown({50, 50});
  EXPECT_FLOAT_EQ(drawnOf("Uno").item.rect.w, 50);
  // Scale 0.5 turns the width of 100 into 50, and centring gives x = (100 - 50) / 2 = 25.
  EXPECT_FLOAT_EQ(drawnOf("Uno").item.rect.x, 25) << "about its centre";
  EXPECT_FLOAT_EQ(drawnOf("Uno", host::DrawItem::Kind::Text).item.rect.w, 50);
  // The pointer is not released while it slides, so returning to Uno shows it pressed again
  // without a second pointerDown.
  host->pointerMove({250, 25});
  EXPECT_FLOAT_EQ(drawnOf("Uno").item.rect.w, 100) << "slid off it";
  host->pointerMove({50, 50});
  EXPECT_FLOAT_EQ(drawnOf("Uno").item.rect.w, 50) << "back on it";
  host->pointerUp({50, 50});
  EXPECT_FLOAT_EQ(drawnOf("Uno").item.rect.w, 100);
  EXPECT_EQ(drawnOf("Uno").item.color, kHover);
  EXPECT_EQ(object("Uno").rect().w, 100) << "the scene's rectangle never changes";
}

TEST_F(LooksTest, TheLastPressedOfItsSiblingsIsChosenUntilItIsHidden) {
  loadObjects(kQuestion);
  // Pressing through the host leaves the pointer out of it, so the chosen colour is first seen
  // without hover.
  host->press(object("Uno"));
  host->runFrame(0.01);
  EXPECT_EQ(drawnOf("Uno").item.color, kChosen);
  EXPECT_EQ(drawnOf("Uno", host::DrawItem::Kind::Text).item.color, (host::Color{1, 1, 1, 1}));
  host->pointerMove({50, 50});
  EXPECT_EQ(drawnOf("Uno").item.color, kChosen) << "chosen wins over hover";
  host->pointerMove({-1, -1});
  // Taps above the veil, where Dos can be reached. Uno and Dos share the parent Pregunta, so
  // choosing one clears the other.
  host->tap({250, 25});
  host->runFrame(0.01);
  EXPECT_EQ(drawnOf("Uno").item.color, kPlain) << "another of the group was pressed";
  EXPECT_EQ(drawnOf("Dos").item.color, kChosen);
  object("Pregunta").setShown(false);
  host->runFrame(0.01);
  object("Pregunta").setShown(true);
  EXPECT_EQ(drawnOf("Dos").item.color, kPlain) << "hidden and shown again";
  host->press(object("Dos"));
  host->runFrame(0.01);
  // Here the button itself is hidden, not its parent, and no frame runs before it is shown again;
  // the choice is dropped all the same.
  object("Dos").setShown(false);
  object("Dos").setShown(true);
  EXPECT_EQ(drawnOf("Dos").item.color, kPlain);
}

TEST_F(LooksTest, AReloadForgetsWhatWasChosenAndPressed) {
  // The scene is named Test so that loadScene can load it again by that name below.
  load(host::parseScene(R"({"scene": "Test", "objects": [)" + std::string(kQuestion) + "]}",
                        "t.json", registry));
  host->press(object("Uno"));
  host->runFrame(0.01);
  // The pointer is left down on Dos, so the reload happens in the middle of a press, with Uno
  // already chosen.
  host->pointerDown({250, 25});
  host->loadScene("Test");
  EXPECT_EQ(drawnOf("Uno").item.color, kPlain);
  host->pointerMove({250, 25});
  EXPECT_EQ(drawnOf("Dos").item.color, kHover) << "hovered, no longer pressed";
}

}  // namespace
