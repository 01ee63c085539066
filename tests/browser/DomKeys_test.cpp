// The DOM's key names as the game's keys: the same keys as the desktop's, shortcuts left to
// the browser, held keys repeating only focus moves.
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/CaseName.h"
#include "web/DomKeys.h"

namespace browser_tests {
namespace {

using host::Key;
using testing_support::PrintTo;

// One key event as the page gives it: the key's name, the modifier flags (0 for none) and the
// game's key, or nullopt when the game must leave the event alone.
struct DomCase {
  const char* name;
  const char* key;
  int modifiers;
  std::optional<Key> game;
};

// Control, Alt and Meta cancel keys that would otherwise map, while Shift turns Tab into ShiftTab.
// A repeat still moves the focus with an arrow but drops Enter, so holding it cannot press a
// second button.
const DomCase kKeys[] = {
    {"Tab", "Tab", 0, Key::Tab},
    {"ShiftTab", "Tab", web::kDomShift, Key::ShiftTab},
    {"ArrowLeft", "ArrowLeft", 0, Key::Left},
    {"ArrowRight", "ArrowRight", 0, Key::Right},
    {"ArrowUp", "ArrowUp", 0, Key::Up},
    {"ArrowDown", "ArrowDown", 0, Key::Down},
    {"OldArrowName", "Down", 0, Key::Down},
    {"Enter", "Enter", 0, Key::Enter},
    {"Space", " ", 0, Key::Space},
    {"Escape", "Escape", 0, Key::Escape},
    {"BackButton", "GoBack", 0, Key::Escape},
    {"HeldArrowRepeats", "ArrowDown", web::kDomRepeat, Key::Down},
    {"HeldEnterDoesNotPressAgain", "Enter", web::kDomRepeat, std::nullopt},
    {"CtrlTabIsTheBrowsers", "Tab", web::kDomControl, std::nullopt},
    {"AltLeftIsTheBrowsers", "ArrowLeft", web::kDomAlt, std::nullopt},
    {"MetaEnterIsTheSystems", "Enter", web::kDomMeta, std::nullopt},
    {"LetterIsNotTheGames", "a", 0, std::nullopt},
    {"CaseMatters", "enter", 0, std::nullopt},
    {"EmptyName", "", 0, std::nullopt},
};

class DomKey : public ::testing::TestWithParam<DomCase> {};

// Comparing optionals covers both outcomes: a wrong key fails, and so does any key where none is
// due.
TEST_P(DomKey, MapsAsTheDesktopMapsItsKeys) {
  EXPECT_EQ(web::domKey(GetParam().key, GetParam().modifiers), GetParam().game);
}

INSTANTIATE_TEST_SUITE_P(Browser, DomKey, ::testing::ValuesIn(kKeys),
                         testing_support::caseName<DomCase>);

TEST(DomMuteKey, MSwitchesTheSoundOncePerPressAndNeverWithAShortcutsModifiers) {
  EXPECT_TRUE(web::domMuteKey("m", 0));
  // Shift with the letter gives a capital M, so both must be accepted here, unlike Control and
  // Meta.
  EXPECT_TRUE(web::domMuteKey("M", web::kDomShift));
  EXPECT_FALSE(web::domMuteKey("m", web::kDomRepeat)) << "a held key does not flicker the sound";
  EXPECT_FALSE(web::domMuteKey("m", web::kDomControl));
  EXPECT_FALSE(web::domMuteKey("m", web::kDomMeta));
  EXPECT_FALSE(web::domMuteKey("Enter", 0));
  // Since domKey does not report the letter, a caller has to ask domMuteKey separately.
  EXPECT_EQ(web::domKey("m", 0), std::nullopt) << "never a key of the game";
}

}  // namespace
}  // namespace browser_tests
