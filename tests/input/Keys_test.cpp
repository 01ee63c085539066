// What each key the game answers does, held or not, with Shift or not.
#include <gtest/gtest.h>

#include <optional>

#include "input/Keys.h"
#include "tests/support/CaseName.h"

namespace input_tests {
namespace {

using host::Key;
using input::KeyCap;
using testing_support::PrintTo;

struct KeyCase {
  const char* name;
  KeyCap cap;
  bool shift;
  std::optional<Key> pressed;   // a fresh press
  std::optional<Key> repeated;  // the system's repeat of a held key
};

const KeyCase kKeys[] = {
    {"Tab", KeyCap::Tab, false, Key::Tab, Key::Tab},
    {"ShiftTabGoesBack", KeyCap::Tab, true, Key::ShiftTab, Key::ShiftTab},
    {"Left", KeyCap::Left, false, Key::Left, Key::Left},
    {"Right", KeyCap::Right, false, Key::Right, Key::Right},
    {"Up", KeyCap::Up, false, Key::Up, Key::Up},
    {"DownWithShiftIsDown", KeyCap::Down, true, Key::Down, Key::Down},
    {"EnterDoesNotRepeat", KeyCap::Enter, false, Key::Enter, std::nullopt},
    {"SpaceDoesNotRepeat", KeyCap::Space, false, Key::Space, std::nullopt},
    {"EscapeDoesNotRepeat", KeyCap::Escape, false, Key::Escape, std::nullopt},
    {"BackIsEscape", KeyCap::Back, false, Key::Escape, std::nullopt},
};

class GameKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(GameKey, MeansTheSameOnEveryPlatform) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(input::gameKey(c.cap, c.shift, false), c.pressed);
  EXPECT_EQ(input::gameKey(c.cap, c.shift, true), c.repeated);
}

INSTANTIATE_TEST_SUITE_P(Input, GameKey, ::testing::ValuesIn(kKeys),
                         testing_support::caseName<KeyCase>);

}  // namespace
}  // namespace input_tests
