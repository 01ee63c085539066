// The temporary files of a replace: a name of the writer's own, passed over when something is
// already there, and left-overs of writers that have gone removed by the next replace, so that
// replaces killed part-way do not pile up, while a live writer's file and anything that is not
// a left-over of that exact pattern stay.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/files/Paths.h"
#include "host/files/TemporaryFiles.h"
#include "host/files/WholeFiles.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeFileSystem.h"

namespace host {
namespace {

using testing_support::PrintTo;

using testing_support::NodeKind;
using testing_support::Step;

const std::string kFolder = "/datos";
const std::string kPath = kFolder + "/datos.dat";
const FileBytes kContent = {'n', 'u', 'e', 'v', 'o'};

struct Name {
  std::string name;
  const char* inFolder;
  bool isTemporary;
};

class TemporaryName : public ::testing::TestWithParam<Name> {};

TEST_P(TemporaryName, OnlyTheExactPatternCounts) {
  EXPECT_EQ(isTemporaryOf(GetParam().inFolder, "datos.dat"), GetParam().isTemporary);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TemporaryName,
    ::testing::Values(Name{"ProcessAndCount", "datos.dat.tmp-4321-7", true},
                      Name{"LargestCounts", "datos.dat.tmp-18446744073709551615-1", true},
                      Name{"TheOldFixedName", "datos.dat.tmp", false},
                      Name{"NoCount", "datos.dat.tmp-4321", false},
                      Name{"EmptyCount", "datos.dat.tmp-4321-", false},
                      Name{"EmptyProcess", "datos.dat.tmp--7", false},
                      Name{"Letters", "datos.dat.tmp-x-7", false},
                      Name{"ASign", "datos.dat.tmp-+1-7", false},
                      Name{"ThreeParts", "datos.dat.tmp-1-2-3", false},
                      Name{"TooManyDigits", "datos.dat.tmp-123456789012345678901-1", false},
                      Name{"ASuffix", "datos.dat.tmp-1-2.bak", false},
                      Name{"AnotherFile", "otro.dat.tmp-1-2", false},
                      Name{"ALongerBase", "xdatos.dat.tmp-1-2", false},
                      Name{"TheSaveItself", "datos.dat", false},
                      Name{"ADamagedCopy", "datos.dat.damaged-1", false}),
    testing_support::caseName<Name>);

TEST(FilePaths, TemporaryFileAndFolder) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  };
  const Case cases[] = {
      {"/home/j/.local/share/juegoquiz/datos.dat", "/home/j/.local/share/juegoquiz", "datos.dat"},
      {"/datos.dat", "/", "datos.dat"},
      {"datos.dat", ".", "datos.dat"},
      {"./datos.dat", ".", "datos.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(folderOf(c.path), c.folder);
    EXPECT_EQ(nameOf(c.path), c.name);
    // Beside the file, so that the rename stays inside one folder.
    EXPECT_EQ(temporaryPath(c.path, 4321, 7), std::string(c.path) + ".tmp-4321-7");
  }
}

class TemporaryFiles : public ::testing::Test {
 protected:
  void replace() { replaceWhole(fs, kPath, kContent); }
  // Temporary files of datos.dat still in the folder.
  std::vector<std::string> temporaries() const { return fs.withPrefix(kPath + ".tmp"); }
  // The name the next attempt of this process takes, `after` attempts on.
  std::string next(std::uint64_t after = 0) const {
    return temporaryPath(kPath, fs.pid, nextTemporaryNumber() + after);
  }

  testing_support::FakeFileSystem fs;
};

TEST_F(TemporaryFiles, AReplaceRemovesOnlyLeftOversOfWritersThatHaveGone) {
  const FileBytes foreign = {'a', 'j', 'e', 'n', 'o'};
  const std::string gone = kFolder + "/datos.dat.tmp-77-3";
  fs.files[gone] = foreign;
  // A writer in another process, between its create and its rename: it holds its lock.
  const std::string live = kFolder + "/datos.dat.tmp-78-1";
  const auto writer = fs.createExclusive(live);
  const char* others[] = {"datos.dat.tmp", "datos.dat.tmp-77", "datos.dat.tmp-77-3.bak",
                          "otro.dat.tmp-77-3", "datos.dat.damaged-1"};
  for (const char* name : others) fs.files[kFolder + "/" + name] = foreign;
  fs.plant(kFolder + "/datos.dat.tmp-79-1", NodeKind::Fifo);

  replace();
  EXPECT_EQ(fs.files.count(gone), 0u);
  EXPECT_EQ(fs.files.count(live), 1u);
  EXPECT_EQ(fs.files.count(kFolder + "/datos.dat.tmp-79-1"), 1u);
  for (const char* name : others) {
    SCOPED_TRACE(name);
    ASSERT_EQ(fs.files.count(kFolder + "/" + name), 1u);
    EXPECT_EQ(fs.files.at(kFolder + "/" + name), foreign);
  }
  EXPECT_EQ(fs.files.at(kPath), kContent);
}

TEST_F(TemporaryFiles, ReplacesKilledPartWayDoNotPileUp) {
  // A kill after the write leaves the file behind as a failed rename whose clean-up fails
  // does; the next run's replace finds it unlocked.
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE(run);
    fs.pid = 100 + static_cast<std::uint64_t>(run);  // each run a new process
    fs.failOnce(Step::Rename, "Killed");
    fs.failOnce(Step::Remove, "Killed");
    EXPECT_THROW(replace(), FileError);
    EXPECT_LE(temporaries().size(), 1u);
  }
  replace();
  EXPECT_TRUE(temporaries().empty());
  EXPECT_EQ(fs.files.at(kPath), kContent);
}

TEST_F(TemporaryFiles, ANameFoundTakenIsPassedOverAndLeftAsItIs) {
  // Held by a live writer, and not a regular file: neither is a left-over to remove.
  const std::string first = next(0), second = next(1), third = next(2);
  const auto writer = fs.createExclusive(first);
  fs.plant(second, NodeKind::Fifo);
  replace();
  EXPECT_EQ(fs.files.at(kPath), kContent);
  EXPECT_EQ(fs.files.count(first), 1u);
  EXPECT_EQ(fs.files.count(second), 1u);
  EXPECT_EQ(std::count(fs.journal.begin(), fs.journal.end(), "rename " + third + " " + kPath), 1);
}

TEST_F(TemporaryFiles, WhenEveryNameIsTakenTheReplaceFailsAndTouchesNothing) {
  const FileBytes old = {'v', 'i', 'e', 'j', 'o'};
  fs.files[kPath] = old;
  for (int i = 0; i < kTemporaryAttempts; ++i) fs.plant(next(i), NodeKind::Fifo);
  const auto before = fs.files.paths();
  try {
    replace();
    FAIL() << "the replace did not fail";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("were all taken"), std::string::npos) << e.what();
  }
  EXPECT_EQ(fs.files.paths(), before);
  EXPECT_EQ(fs.files.at(kPath), old);
  for (const auto& step : fs.journal) EXPECT_NE(step.rfind("remove /", 0), 0u) << step;
}

TEST_F(TemporaryFiles, AFailedCreateRemovesNothing) {
  // Nothing was made, so the name belongs to someone else, if to anyone: here a live writer.
  const std::string foreign = next();
  const auto writer = fs.createExclusive(foreign);
  fs.failOnce(Step::Create, "Permission denied");
  EXPECT_THROW(replace(), FileError);
  EXPECT_EQ(fs.files.count(foreign), 1u);
  for (const auto& step : fs.journal) EXPECT_NE(step.rfind("remove /", 0), 0u) << step;
}

TEST_F(TemporaryFiles, AFailingCleanUpDoesNotStopTheReplace) {
  const std::string a = kFolder + "/datos.dat.tmp-77-1", b = kFolder + "/datos.dat.tmp-77-2";
  fs.files[a] = {'a'};
  fs.files[b] = {'b'};
  fs.failOnce(Step::RemoveIfAbandoned, "Input/output error");
  replace();
  EXPECT_EQ(temporaries().size(), 1u);  // the one that failed; the other went
  EXPECT_EQ(fs.files.at(kPath), kContent);

  fs.failOnce(Step::List, "Permission denied");
  fs.files.erase(kPath);
  replace();
  EXPECT_EQ(fs.files.at(kPath), kContent);
  replace();
  EXPECT_TRUE(temporaries().empty());
}

}  // namespace
}  // namespace host
