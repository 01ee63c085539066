// The data folder's lock: one game per folder, held by a descriptor so that it ends with its
// process, whatever ends the process, and never reaches the programs the game starts.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/platform/DataFolderLock.h"
#include "tests/support/ScratchFolder.h"

extern char** environ;

namespace {

using platform::DataFolderLock;
using State = DataFolderLock::State;

class DataFolderLockTest : public ::testing::Test {
 protected:
  std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  testing_support::ScratchFolder scratch;
  std::string folder = (scratch / "a" / "b").string();
};

TEST_F(DataFolderLockTest, MakesTheFolderPrivateAndWritesItsPidForOthersToRead) {
  const DataFolderLock lock = DataFolderLock::take(folder);
  ASSERT_TRUE(lock.held()) << lock.message();
  EXPECT_EQ(lock.exitCode(), 0);
  EXPECT_TRUE(lock.message().empty());
  struct stat info;
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "a new data folder is the user's alone";
  EXPECT_EQ(read(std::filesystem::path(folder) / platform::kLockFileName),
            std::to_string(::getpid()) + "\n");

  const DataFolderLock second = DataFolderLock::take(folder + "/");
  EXPECT_EQ(second.state(), State::InUse) << "the same folder spelt with a slash";
  EXPECT_EQ(second.exitCode(), 3);
  EXPECT_EQ(second.message(), folder + "/ is already open in another JuegoQuiz (pid " +
                                  std::to_string(::getpid()) + ")");
}

TEST_F(DataFolderLockTest, ReleasedWhenDestroyedButNotWhenAnotherTryLetsGo) {
  auto first = std::make_unique<DataFolderLock>(DataFolderLock::take(folder));
  ASSERT_TRUE(first->held());
  // A lock that every close of the file released (fcntl's) would go here.
  { const DataFolderLock refused = DataFolderLock::take(folder); }
  EXPECT_EQ(DataFolderLock::take(folder).state(), State::InUse);
  DataFolderLock moved = std::move(*first);
  first.reset();
  EXPECT_EQ(DataFolderLock::take(folder).state(), State::InUse) << "moved, still held";
  moved = DataFolderLock::take(scratch.path().string());
  EXPECT_EQ(DataFolderLock::take(folder).state(), State::Held);
}

TEST_F(DataFolderLockTest, EndsWithItsProcessEvenKilled) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const DataFolderLock lock = DataFolderLock::take(folder);
    const char held = lock.held() ? 'y' : 'n';
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &held, 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');
  const DataFolderLock refused = DataFolderLock::take(folder);
  EXPECT_EQ(refused.state(), State::InUse);
  EXPECT_EQ(refused.holder(), static_cast<long>(child));
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(DataFolderLock::take(folder).state(), State::Held) << "no stale lock to clear";
}

TEST_F(DataFolderLockTest, AProgramTheGameStartsDoesNotKeepTheFolder) {
  pid_t sleeper = 0;
  {
    const DataFolderLock lock = DataFolderLock::take(folder);
    ASSERT_TRUE(lock.held());
    // As the URL opener starts xdg-open: a child that outlives the game must not hold it.
    char program[] = "sleep";
    char seconds[] = "30";
    char* argv[] = {program, seconds, nullptr};
    ASSERT_EQ(::posix_spawnp(&sleeper, "sleep", nullptr, nullptr, argv, environ), 0);
  }
  EXPECT_EQ(DataFolderLock::take(folder).state(), State::Held);
  ::kill(sleeper, SIGKILL);
  ::waitpid(sleeper, nullptr, 0);
}

TEST_F(DataFolderLockTest, ALockFileWithASecondNameIsLockedButNotWrittenInto) {
  std::filesystem::create_directories(folder);
  const auto precious = scratch / "precious.txt";
  std::ofstream(precious) << "keep me";
  std::filesystem::create_hard_link(precious,
                                    std::filesystem::path(folder) / platform::kLockFileName);
  const DataFolderLock lock = DataFolderLock::take(folder);
  EXPECT_TRUE(lock.held());
  EXPECT_EQ(read(precious), "keep me");
}

TEST_F(DataFolderLockTest, AnUnknownHolderIsNotInventedAndAPathIsShownEscaped) {
  const std::string odd = (scratch / "línea\nnueva").string();
  const DataFolderLock lock = DataFolderLock::take(odd);
  ASSERT_TRUE(lock.held());
  const std::filesystem::path file = std::filesystem::path(odd) / platform::kLockFileName;
  {
    // The holder has the lock but has not written its pid yet (or wrote rubbish).
    std::ofstream(file, std::ios::trunc) << "not a pid";
  }
  const DataFolderLock refused = DataFolderLock::take(odd);
  EXPECT_EQ(refused.holder(), 0);
  EXPECT_EQ(refused.message(), "\"" + scratch.path().string() +
                                   "/línea\\nnueva\" is already open in another JuegoQuiz");
}

}  // namespace
