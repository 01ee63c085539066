// The browser's file system hands the page every file that must outlive it: a save's rename
// over datos.dat, a damaged copy kept aside, a removal; never a step that failed, and never
// before the step is done. The game's own save runs on it as on the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/persistence/CargarYGuardar.h"
#include "game/progress/RegistroProgreso.h"
#include "tests/support/FakeFileSystem.h"
#include "web/PersistingFileSystem.h"

namespace browser_tests {
namespace {

using testing_support::FakeFileSystem;
using testing_support::Step;

class Persisting : public ::testing::Test {
 protected:
  void SetUp() override { juegoquiz::reiniciarProceso(); }
  void TearDown() override { juegoquiz::reiniciarProceso(); }

  FakeFileSystem fake;
  std::vector<std::string> persisted;
  std::vector<std::size_t> journalAtPersist;
  web::PersistingFileSystem files{fake, [this](const std::string& path) {
                                    persisted.push_back(path);
                                    journalAtPersist.push_back(fake.journal.size());
                                  }};
};

TEST_F(Persisting, ASaveHandsOnDatosDatOnceItIsInPlace) {
  juegoquiz::CargarYGuardar::cargarDesde("/data/datos.dat", files, nullptr);
  juegoquiz::registro().EstrellasGanadas = 3;
  juegoquiz::CargarYGuardar::guardarEn("/data/datos.dat", files, nullptr);
  ASSERT_EQ(persisted, std::vector<std::string>{"/data/datos.dat"});
  // After the rename: the page writes back what is there, and the new file is.
  bool renamed = false;
  for (std::size_t i = 0; i < journalAtPersist[0]; ++i)
    renamed = renamed || fake.journal[i].rfind("rename", 0) == 0;
  EXPECT_TRUE(renamed) << "handed on before the rename";
}

TEST_F(Persisting, AFailedStepHandsNothingOn) {
  juegoquiz::CargarYGuardar::cargarDesde("/data/datos.dat", files, nullptr);
  for (Step step : {Step::Create, Step::Write, Step::Sync, Step::Rename}) {
    fake.failOnce(step, "I/O error");
    EXPECT_THROW(juegoquiz::CargarYGuardar::guardarEn("/data/datos.dat", files, nullptr),
                 host::FileError);
  }
  // The save's own clean-up removes its temporary file, which is handed on like any removal;
  // datos.dat, whose replace failed, never is.
  EXPECT_EQ(std::count(persisted.begin(), persisted.end(), "/data/datos.dat"), 0);
  const std::size_t before = persisted.size();
  fake.failOnce(Step::Remove, "I/O error");
  EXPECT_THROW(files.remove("/data/x"), host::FileError);
  EXPECT_EQ(persisted.size(), before) << "a removal that failed";
}

TEST_F(Persisting, AFailureAfterTheRenameStillHandsOnTheNewFileInPlace) {
  juegoquiz::CargarYGuardar::cargarDesde("/data/datos.dat", files, nullptr);
  for (Step step : {Step::Close, Step::SyncFolder}) {
    persisted.clear();
    fake.failOnce(step, "I/O error");
    EXPECT_THROW(juegoquiz::CargarYGuardar::guardarEn("/data/datos.dat", files, nullptr),
                 host::FileError);
    EXPECT_EQ(persisted, std::vector<std::string>{"/data/datos.dat"})
        << "the save is the file now, and the browser must keep it";
  }
}

TEST_F(Persisting, KeptCopiesAndRemovalsAreHandedOnToo) {
  juegoquiz::CargarYGuardar::cargarDesde("/data/datos.dat", files, nullptr);
  juegoquiz::CargarYGuardar::guardarEn("/data/datos.dat", files, nullptr);
  persisted.clear();
  EXPECT_EQ(files.keepAs("/data/datos.dat", "/data/copia"), host::KeepResult::Kept);
  EXPECT_EQ(files.keepAs("/data/datos.dat", "/data/copia"), host::KeepResult::Taken);
  EXPECT_EQ(files.keepAs("/data/nada", "/data/otra"), host::KeepResult::NoSource);
  files.remove("/data/copia");
  EXPECT_EQ(persisted, (std::vector<std::string>{"/data/copia", "/data/copia"}))
      << "only what was kept, and the removal";
}

}  // namespace
}  // namespace browser_tests
