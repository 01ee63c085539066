// A save replaces datos.dat whole or not at all: whichever file-system step fails, the
// previous file stays byte for byte, no temporary file or open handle is left behind, the
// record in memory is unchanged and the failure reaches the host as host::Failure.
#include <gtest/gtest.h>

#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "host/files/TemporaryFiles.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/SaveFixture.h"
#include "tests/persistence/TestLog.h"
#include "tests/support/FakeFileSystem.h"

namespace juegoquiz {
namespace {

using testing_support::Step;

using prueba::kRuta;

class Saving : public prueba::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    prueba::conSieteCorrecta().copiarEn(registro());
  }
};

TEST_F(Saving, WritesTheRecordThroughATemporaryFile) {
  const std::string temporal = host::temporaryPath(kRuta, fs.pid, host::nextTemporaryNumber());
  guardar();
  EXPECT_EQ(fs.files.at(kRuta), codificar(prueba::conSieteCorrecta()));
  EXPECT_TRUE(temporales().empty());
  // Renamed while still open, so its lock covers it for as long as its name exists.
  const std::vector<std::string> pasos = {
      "stat " + kRuta,      "list /datos",
      "create " + temporal, "write " + temporal + " 4830",
      "fsync " + temporal,  "rename " + temporal + " " + kRuta,
      "close " + temporal,  "fsync folder /datos",
  };
  EXPECT_EQ(fs.journal, pasos);
  EXPECT_EQ(fs.openFiles, 0);
  EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 1);
}

TEST_F(Saving, TwiceWithNothingChangedWritesIdenticalBytes) {
  guardar();
  const Bytes primera = fs.files.at(kRuta);
  guardar();
  EXPECT_EQ(fs.files.at(kRuta), primera);
  EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 2);
}

TEST_F(Saving, ReplacesALongerFileWhole) {
  fs.files[kRuta] = codificar(prueba::variado());
  guardar();
  EXPECT_EQ(fs.files.at(kRuta), codificar(prueba::conSieteCorrecta()));
}

struct Fallo {
  const char* nombre;
  Step paso;
  const char* motivo;
};

const Fallo kFallosAntesDelRenombre[] = {
    {"permission denied at create", Step::Create, "Permission denied"},
    {"no space at create", Step::Create, "No space left on device"},
    {"no space at write", Step::Write, "No space left on device"},
    {"write cut off part-way", Step::ShortWrite, "No space left on device"},
    {"I/O error at flush", Step::Sync, "Input/output error"},
    {"failed rename", Step::Rename, "Device or resource busy"},
};

TEST_F(Saving, EachFailedStepLeavesThePreviousFileWhole) {
  for (const bool habiaArchivo : {true, false}) {
    for (const auto& f : kFallosAntesDelRenombre) {
      SCOPED_TRACE(std::string(f.nombre) + (habiaArchivo ? ", over a file" : ", no file yet"));
      fs.files.clear();
      const Bytes previo = codificar(prueba::todoCompleto());
      if (habiaArchivo) fs.files[kRuta] = previo;
      const DatosAGuardar enMemoria(registro());
      const auto guardados = CargarYGuardar::guardadosCompletados();

      fs.failOnce(f.paso, f.motivo);
      try {
        guardar();
        ADD_FAILURE() << "the save did not fail";
      } catch (const host::Failure& e) {
        EXPECT_NE(std::string(e.what()).find(f.motivo), std::string::npos) << e.what();
      }

      if (habiaArchivo) {
        ASSERT_EQ(fs.files.count(kRuta), 1u);
        EXPECT_EQ(fs.files.at(kRuta), previo);
      } else {
        EXPECT_EQ(fs.files.count(kRuta), 0u);
      }
      EXPECT_TRUE(temporales().empty());
      EXPECT_EQ(fs.openFiles, 0);
      EXPECT_EQ(DatosAGuardar(registro()), enMemoria);
      EXPECT_EQ(CargarYGuardar::guardadosCompletados(), guardados);
    }
  }
}

TEST_F(Saving, AFailureAfterTheRenameLeavesTheNewFileWholeAndReportsIt) {
  // The rename has happened: the file is the new one, whole; only its durability is unknown,
  // and that is reported as a failed save.
  for (const Step paso : {Step::Close, Step::SyncFolder}) {
    SCOPED_TRACE(paso == Step::Close ? "close" : "folder flush");
    fs.files[kRuta] = codificar(prueba::todoCompleto());
    fs.failOnce(paso, "Input/output error");
    EXPECT_THROW(guardar(), host::Failure);
    EXPECT_EQ(fs.files.at(kRuta), codificar(prueba::conSieteCorrecta()));
    EXPECT_TRUE(temporales().empty());
    EXPECT_EQ(fs.openFiles, 0);
    EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 0);
  }
}

TEST_F(Saving, AFailedCleanUpDoesNotHideTheFailure) {
  fs.failOnce(Step::Rename, "Device or resource busy");
  fs.failOnce(Step::Remove, "Read-only file system");
  try {
    guardar();
    FAIL() << "the save did not fail";
  } catch (const host::Failure& e) {
    EXPECT_NE(std::string(e.what()).find("Device or resource busy"), std::string::npos);
  }
  EXPECT_EQ(fs.openFiles, 0);
}

TEST_F(Saving, TheNextSaveAfterAFailureGoesThrough) {
  fs.failOnce(Step::ShortWrite, "No space left on device");
  EXPECT_THROW(guardar(), host::Failure);
  guardar();
  EXPECT_EQ(fs.files.at(kRuta), codificar(prueba::conSieteCorrecta()));
  EXPECT_TRUE(temporales().empty());
}

}  // namespace
}  // namespace juegoquiz
