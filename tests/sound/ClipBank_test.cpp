// The bank front ends play from: a clip is made once, when first asked for, at the bank's
// rate; a name the game has no clip for is reported once and plays nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/ClipBank.h"

namespace sound_tests {
namespace {

class ClipBankTest : public ::testing::Test {
 protected:
  std::vector<std::string> lines;
  sound::ClipBank bank{22050, [this](std::string_view line) { lines.emplace_back(line); }};
};

TEST_F(ClipBankTest, AClipIsMadeOnceWhenFirstAskedForAtTheBanksRate) {
  EXPECT_TRUE(bank.clips().empty());
  const sound::Clip* first = bank.get("toque", "Bicho");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->sampleRate, 22050);
  EXPECT_EQ(first->samples, sound::synthesiseClip("toque", 22050)->samples);
  EXPECT_EQ(bank.get("toque", "Otro"), first) << "the same clip, in the same place";
  EXPECT_EQ(bank.clips().size(), 1u);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ClipBankTest, AnUnknownNameIsReportedOnceWithWhoPlayedIt) {
  EXPECT_EQ(bank.get("trompeta", "Panel"), nullptr);
  EXPECT_EQ(bank.get("trompeta", "Otro"), nullptr);
  EXPECT_EQ(bank.get("tambor", "Panel", false), nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"trompeta\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Panel"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"tambor\""), std::string::npos) << lines[1];
}

TEST_F(ClipBankTest, ASilentSourceOrANameOnlyCheckedMakesNothing) {
  EXPECT_EQ(bank.get("", "Panel"), nullptr);
  EXPECT_EQ(bank.get("explosion", "Bicho", false), nullptr);
  EXPECT_TRUE(bank.clips().empty());
  EXPECT_TRUE(lines.empty()) << "a known name is no news";
}

}  // namespace
}  // namespace sound_tests
