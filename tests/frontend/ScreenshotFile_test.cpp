// Writing a screenshot's file: the PNG replaces what was at the path whole or not at all,
// whatever the write runs into (a full disk, a device error, a size limit), and a path that is
// not a regular file is refused and left as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/frontend/Screenshot.h"
#include "tests/frontend/DrawScene.h"
#include "tests/frontend/PngImage.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScratchFolder.h"

namespace frontend_tests {
namespace {

using host::Shape;

constexpr host::Color kRed{1, 0, 0, 1};

class ScreenshotFile : public ::testing::Test {
 protected:
  ScreenshotFile() { scene.image(Shape::Rect, {100, 100, 200, 200}, kRed); }

  static std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(scratch.path()))
      names.insert(e.path().filename().string());
    return names;
  }

  DrawScene scene;
  testing_support::ScratchFolder scratch;
  std::string path = (scratch / "shot.png").string();
};

TEST_F(ScreenshotFile, ReplacesAnOlderPictureWholeAndLeavesNothingBeside) {
  std::ofstream(path) << "an older picture";
  std::string error;
  ASSERT_TRUE(frontend::saveScreenshot(scene.list, path, 1, error)) << error;
  EXPECT_TRUE(near(readPng(path).at(200, 200), {255, 0, 0}, 2));
  EXPECT_EQ(entries(), (std::set<std::string>{"shot.png"}));
}

struct FailingWrite {
  const char* name;
  std::size_t before;  // bytes that reach the file before the write fails
  int error;
  const char* reason;
};

class ScreenshotFailedWrite : public ScreenshotFile,
                              public ::testing::WithParamInterface<FailingWrite> {};

TEST_P(ScreenshotFailedWrite, LeavesWhatWasAtThePathAsItWas) {
  const FailingWrite& c = GetParam();
  const frontend::WriteAll failing = [&](int fd, const unsigned char* bytes, std::size_t size) {
    const std::size_t n = std::min(size, c.before);
    if (n > 0 && frontend::writeAll(fd, bytes, n) != 0) return EIO;
    return c.error;
  };
  std::string error;
  std::ofstream(path) << "an older picture";
  EXPECT_FALSE(frontend::saveScreenshot(scene.list, path, 1, error, failing));
  EXPECT_EQ(error, c.reason);
  EXPECT_EQ(slurp(path), "an older picture");
  EXPECT_EQ(entries(), (std::set<std::string>{"shot.png"})) << "the new file is removed";

  std::filesystem::remove(path);
  EXPECT_FALSE(frontend::saveScreenshot(scene.list, path, 1, error, failing));
  EXPECT_TRUE(entries().empty()) << "no half picture where there was none";
}

INSTANTIATE_TEST_SUITE_P(
    Frontend, ScreenshotFailedWrite,
    ::testing::Values(FailingWrite{"full_disk_at_once", 0, ENOSPC, "No space left on device"},
                      FailingWrite{"full_disk_half_way", 3000, ENOSPC, "No space left on device"},
                      FailingWrite{"device_error", 10, EIO, "Input/output error"}),
    testing_support::caseName<FailingWrite>);

// The same failure from the system itself, without the seam: a child process whose files may
// not grow past 100 bytes (RLIMIT_FSIZE), so the write fails with EFBIG half way.
TEST_F(ScreenshotFile, AWriteTheSystemRefusesLeavesTheOlderPicture) {
  std::ofstream(path) << "an older picture";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const bool written = frontend::saveScreenshot(scene.list, path, 1, error);
    ::_exit(written ? 10 : error == std::strerror(EFBIG) ? 0 : 11);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: written anyway, 11: another reason";
  EXPECT_EQ(slurp(path), "an older picture");
  EXPECT_EQ(entries(), (std::set<std::string>{"shot.png"}));
}

struct NotAFile {
  const char* name;
  // Makes what stands at the path, and returns the path.
  std::function<std::string(const std::filesystem::path&)> make;
  const char* kind;
  mode_t type;  // S_IFMT bits it must still have afterwards
};

class ScreenshotNotAFile : public ScreenshotFile, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(ScreenshotNotAFile, IsRefusedAndLeftAsItWas) {
  const std::string target = GetParam().make(scratch.path());
  const std::set<std::string> before = entries();
  // A reader, so that a FIFO taken for a file could not hang the test.
  const int reader = ::open(target.c_str(), O_RDONLY | O_NONBLOCK);
  std::string error;
  EXPECT_FALSE(frontend::saveScreenshot(scene.list, target, 1, error));
  if (reader >= 0) ::close(reader);
  EXPECT_EQ(error, std::string("is not a regular file (") + GetParam().kind + ")");
  struct stat info;
  ASSERT_EQ(::lstat(target.c_str(), &info), 0) << "it is still there";
  EXPECT_EQ(info.st_mode & S_IFMT, GetParam().type);
  EXPECT_EQ(entries(), before);
  if (GetParam().type == S_IFLNK) {
    EXPECT_EQ(slurp(scratch / "elsewhere.png"), "linked to");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frontend, ScreenshotNotAFile,
    ::testing::Values(
        NotAFile{"folder",
                 [](const std::filesystem::path& s) {
                   std::filesystem::create_directory(s / "shot.png");
                   return (s / "shot.png").string();
                 },
                 "a folder", S_IFDIR},
        NotAFile{"fifo",
                 [](const std::filesystem::path& s) {
                   ::mkfifo((s / "shot.png").c_str(), 0600);
                   return (s / "shot.png").string();
                 },
                 "a FIFO", S_IFIFO},
        NotAFile{"symbolic_link",
                 [](const std::filesystem::path& s) {
                   std::ofstream(s / "elsewhere.png") << "linked to";
                   std::filesystem::create_symlink(s / "elsewhere.png", s / "shot.png");
                   return (s / "shot.png").string();
                 },
                 "a symbolic link", S_IFLNK},
        NotAFile{"device", [](const std::filesystem::path&) { return std::string("/dev/null"); },
                 "a device", S_IFCHR}),
    testing_support::caseName<NotAFile>);

}  // namespace
}  // namespace frontend_tests
