// The window's settings file: its text read tolerantly (a later version's keys passed over,
// anything wrong ignoring the whole file with the reason), written back as it reads; and the
// file in a real folder: missing, damaged, hostile (a FIFO, a folder, a huge file) or unwritable,
// the game goes on with one line at most, and a write replaces it whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/juegoquiz/SettingsFile.h"
#include "app/platform/ReadOnlyFileSystem.h"
#include "app/platform/Settings.h"
#include "app/platform/files/PosixFileSystem.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScratchFolder.h"

namespace frontend_tests {
namespace {

using platform::Settings;
using platform::WindowBox;
using testing_support::PrintTo;

struct GoodCase {
  const char* name;
  const char* text;
  Settings settings;
};

const GoodCase kGood[] = {
    {"Empty", "", {}},
    {"Everything",
     "x=10\ny=-20\nwidth=540\nheight=960\nmuted=1\nreducedMotion=1\n",
     {WindowBox{10, -20, 540, 960}, true, true}},
    {"LessMotionAlone", "reducedMotion=0\n", {std::nullopt, std::nullopt, false}},
    {"CommentsBlanksSpacesAndCrLf",
     "# kept\r\n\r\n  x = 1 \r\ny=2\nwidth=3\nheight=4\nmuted=0",
     {WindowBox{1, 2, 3, 4}, false, std::nullopt}},
    {"ALaterVersionsKeysArePassedOver",
     "muted=1\ntheme=dark\nwindow.scale=2\n",
     {std::nullopt, true, std::nullopt}},
};

class GoodText : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodText, ReadsAndWritesBackTheSame) {
  std::string why;
  const auto read = platform::parseSettings(GetParam().text, why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(*read, GetParam().settings);
  const auto again = platform::parseSettings(platform::formatSettings(*read), why);
  ASSERT_TRUE(again) << why;
  EXPECT_EQ(*again, *read);
}

INSTANTIATE_TEST_SUITE_P(Frontend, GoodText, ::testing::ValuesIn(kGood),
                         testing_support::caseName<GoodCase>);

struct BadCase {
  const char* name;
  std::string text;
  const char* reason;
};

const BadCase kBad[] = {
    {"NoEquals", "x=1\njunk\n", "line 2: no '=' in \"junk\""},
    {"AKeyTwice", "muted=1\nmuted=0\n", "line 2: \"muted\" given twice"},
    {"NotANumber", "x=ten\ny=0\nwidth=1\nheight=1\n", "line 1: x is not a number"},
    {"TrailingJunk", "x=10px\ny=0\nwidth=1\nheight=1\n", "line 1: x is not a number"},
    {"BeyondAnyScreen", "x=0\ny=0\nwidth=99999999\nheight=1\n", "line 3: width is not a number"},
    {"Overflow", "x=99999999999999999999\n", "line 1: x is not a number"},
    {"ANegativeSize", "x=0\ny=0\nwidth=-5\nheight=1\n", "line 3: width is not a number from 1"},
    {"MutedIsNotABool", "muted=yes\n", "line 1: muted is neither 0 nor 1: \"yes\""},
    {"LessMotionIsNotABool", "reducedMotion=2\n",
     "line 1: reducedMotion is neither 0 nor 1: \"2\""},
    {"ControlBytesAreQuotedEscaped", "muted=\x1b[2J\n", "\\x1b[2J"},
    {"TheWindowInPart", "x=1\ny=2\n", "the window is given in part"},
    {"TooLarge", std::string(5000, '#'), "larger than 4096 bytes"},
};

class BadText : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadText, IsIgnoredWholeWithTheReason) {
  std::string why;
  EXPECT_FALSE(platform::parseSettings(GetParam().text, why));
  EXPECT_NE(why.find(GetParam().reason), std::string::npos) << why;
  EXPECT_LE(why.size(), 200u) << "one short line";
}

INSTANTIATE_TEST_SUITE_P(Frontend, BadText, ::testing::ValuesIn(kBad),
                         testing_support::caseName<BadCase>);

class SettingsFileTest : public ::testing::Test {
 protected:
  std::string path() const { return (folder / platform::kSettingsFileName).string(); }
  void write(const std::string& text) { std::ofstream(path(), std::ios::binary) << text; }
  Settings read() {
    return program::readSettings(platform::posixFileSystem(), path(),
                                 [this](std::string_view line) { lines.emplace_back(line); });
  }

  testing_support::ScratchFolder folder;
  std::vector<std::string> lines;
  const Settings kSome{WindowBox{30, 40, 450, 800}, true, std::nullopt};
};

TEST_F(SettingsFileTest, AMissingFileIsNothingRememberedAndNothingSaid) {
  EXPECT_EQ(read(), Settings{});
  EXPECT_TRUE(lines.empty());
}

TEST_F(SettingsFileTest, WrittenThenReadBackWithNothingLeftBeside) {
  write("x=1\ny=1\nwidth=1\nheight=1\n");
  ASSERT_TRUE(program::writeSettings(platform::posixFileSystem(), path(), kSome,
                                     [this](std::string_view line) { lines.emplace_back(line); }));
  EXPECT_EQ(read(), kSome);
  EXPECT_TRUE(lines.empty());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{platform::kSettingsFileName}) << "no temporary left";
}

TEST_F(SettingsFileTest, HostileOrDamagedFilesAreIgnoredWithOneLine) {
  struct Hostile {
    const char* what;
    std::function<void()> make;
  };
  const Hostile cases[] = {
      {"damaged", [&] { write("width=100000000000\n"); }},
      {"huge", [&] { write(std::string(1 << 20, 'x')); }},
      {"a FIFO, never waited on", [&] { ASSERT_EQ(mkfifo(path().c_str(), 0600), 0); }},
      {"a folder", [&] { std::filesystem::create_directory(path()); }},
  };
  for (const Hostile& c : cases) {
    std::filesystem::remove_all(path());
    lines.clear();
    c.make();
    EXPECT_EQ(read(), Settings{}) << c.what;
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0].rfind("ignoring the window's settings: ", 0), 0u) << lines[0];
    EXPECT_LE(lines[0].size(), 300u) << lines[0];
  }
}

TEST_F(SettingsFileTest, ReadOnlyNothingIsWrittenAndTheOldFileStays) {
  write("muted=0\n");
  platform::ReadOnlyFileSystem readOnly(platform::posixFileSystem(), "not ours");
  EXPECT_FALSE(program::writeSettings(readOnly, path(), kSome,
                                      [this](std::string_view line) { lines.emplace_back(line); }));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("cannot keep the window's settings: ", 0), 0u) << lines[0];
  EXPECT_EQ(read(), (Settings{std::nullopt, false, std::nullopt}));
}

TEST_F(SettingsFileTest, AFifoInItsPlaceIsNeitherWrittenThroughNorReplaced) {
  ASSERT_EQ(mkfifo(path().c_str(), 0600), 0);
  EXPECT_FALSE(program::writeSettings(platform::posixFileSystem(), path(), kSome,
                                      [this](std::string_view line) { lines.emplace_back(line); }));
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_fifo(path()));
}

}  // namespace
}  // namespace frontend_tests
