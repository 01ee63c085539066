// Where the game keeps its save without --data-dir: the XDG rule, and never a folder relative
// to wherever the game was started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/platform/XdgDataFolder.h"
#include "tests/support/CaseName.h"

namespace {

using platform::XdgDataFolder;

struct PathCase {
  const char* name;
  const char* xdg;
  const char* home;
  std::optional<std::string> account;
  std::optional<std::string> folder;
};

class DataFolderPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(DataFolderPath, FollowsTheXdgRule) {
  const PathCase& c = GetParam();
  EXPECT_EQ(XdgDataFolder::pathFor(c.xdg, c.home, c.account), c.folder);
}

const std::string kShare = "/.local/share/juegoquiz";

INSTANTIATE_TEST_SUITE_P(
    Table, DataFolderPath,
    ::testing::Values(
        PathCase{"xdg_data_home", "/datos", "/home/ana", "/home/cuenta", "/datos/juegoquiz"},
        PathCase{"xdg_trailing_slashes", "/datos//", nullptr, std::nullopt, "/datos/juegoquiz"},
        PathCase{"xdg_relative_is_ignored", "datos", "/home/ana", std::nullopt,
                 "/home/ana" + kShare},
        PathCase{"xdg_empty_is_ignored", "", "/home/ana", std::nullopt, "/home/ana" + kShare},
        PathCase{"home", nullptr, "/home/ana", "/home/cuenta", "/home/ana" + kShare},
        PathCase{"no_home_takes_the_account", nullptr, nullptr, "/home/cuenta",
                 "/home/cuenta" + kShare},
        PathCase{"empty_home_takes_the_account", nullptr, "", "/home/cuenta",
                 "/home/cuenta" + kShare},
        PathCase{"relative_home_takes_the_account", nullptr, ".", "/home/cuenta",
                 "/home/cuenta" + kShare},
        PathCase{"root_home", nullptr, "/", std::nullopt, kShare},
        PathCase{"nothing_known_is_no_folder", nullptr, nullptr, std::nullopt, std::nullopt},
        PathCase{"a_relative_account_home_is_no_folder", nullptr, nullptr, "home", std::nullopt}),
    testing_support::caseName<PathCase>);

// The environment of a game started with `env -i`: the account's home, from the password
// database, and not ./.local/share/juegoquiz.
TEST(DataFolderDefault, WithoutHomeOrXdgDataHomeComesFromTheAccount) {
  const char* savedHome = std::getenv("HOME");
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> home =
      savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
  const std::optional<std::string> xdg =
      savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  const std::optional<std::string> folder = XdgDataFolder::defaultPath();
  const std::optional<std::string> account = XdgDataFolder::accountHome();
  if (home) setenv("HOME", home->c_str(), 1);
  if (xdg) setenv("XDG_DATA_HOME", xdg->c_str(), 1);

  ASSERT_TRUE(account) << "this test's user has no entry in the password database";
  ASSERT_TRUE(folder);
  EXPECT_EQ(*folder, (*account == "/" ? "" : *account) + kShare);
  EXPECT_EQ(folder->front(), '/');
}

}  // namespace
