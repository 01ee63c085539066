// The temporary files of a save: a name of the writer's own, passed over when something is
// already there, and left-overs of writers that have gone removed by the next save, so that
// saves killed part-way do not pile up, while a live writer's file and anything that is not a
// left-over of that exact pattern stay.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/persistence/ArchivoGuardado.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/Errores.h"
#include "game/persistence/Temporales.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/SaveFixture.h"
#include "tests/persistence/TestLog.h"
#include "tests/support/CaseName.h"
#include "tests/support/FakeFileSystem.h"

namespace juegoquiz {
namespace {

using testing_support::PrintTo;

using testing_support::NodeKind;
using testing_support::Step;

using prueba::kCarpeta;
using prueba::kRuta;

struct Nombre {
  std::string name;
  const char* nombre;
  bool esTemporal;
};

class TemporaryName : public ::testing::TestWithParam<Nombre> {};

TEST_P(TemporaryName, OnlyTheExactPatternCounts) {
  EXPECT_EQ(esTemporalDe(GetParam().nombre, "datos.dat"), GetParam().esTemporal);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TemporaryName,
    ::testing::Values(Nombre{"ProcessAndCount", "datos.dat.tmp-4321-7", true},
                      Nombre{"LargestCounts", "datos.dat.tmp-18446744073709551615-1", true},
                      Nombre{"TheOldFixedName", "datos.dat.tmp", false},
                      Nombre{"NoCount", "datos.dat.tmp-4321", false},
                      Nombre{"EmptyCount", "datos.dat.tmp-4321-", false},
                      Nombre{"EmptyProcess", "datos.dat.tmp--7", false},
                      Nombre{"Letters", "datos.dat.tmp-x-7", false},
                      Nombre{"ASign", "datos.dat.tmp-+1-7", false},
                      Nombre{"ThreeParts", "datos.dat.tmp-1-2-3", false},
                      Nombre{"TooManyDigits", "datos.dat.tmp-123456789012345678901-1", false},
                      Nombre{"ASuffix", "datos.dat.tmp-1-2.bak", false},
                      Nombre{"AnotherFile", "otro.dat.tmp-1-2", false},
                      Nombre{"ALongerBase", "xdatos.dat.tmp-1-2", false},
                      Nombre{"TheSaveItself", "datos.dat", false},
                      Nombre{"ADamagedCopy", "datos.dat.damaged-1", false}),
    testing_support::caseName<Nombre>);

class TemporaryFiles : public prueba::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    prueba::conSieteCorrecta().copiarEn(registro());
  }
  // The name the next attempt of this process takes, `despues` attempts on.
  std::string proximo(std::uint64_t despues = 0) const {
    return rutaTemporal(kRuta, fs.pid, siguienteNumeroTemporal() + despues);
  }
};

TEST_F(TemporaryFiles, ASaveRemovesOnlyLeftOversOfWritersThatHaveGone) {
  const Bytes ajeno = {'a', 'j', 'e', 'n', 'o'};
  const std::string muerto = kCarpeta + "/datos.dat.tmp-77-3";
  fs.files[muerto] = ajeno;
  // A writer in another process, between its create and its rename: it holds its lock.
  const std::string vivo = kCarpeta + "/datos.dat.tmp-78-1";
  const auto escritor = fs.createExclusive(vivo);
  const char* otros[] = {"datos.dat.tmp", "datos.dat.tmp-77", "datos.dat.tmp-77-3.bak",
                         "otro.dat.tmp-77-3", "datos.dat.damaged-1"};
  for (const char* nombre : otros) fs.files[kCarpeta + "/" + nombre] = ajeno;
  fs.plant(kCarpeta + "/datos.dat.tmp-79-1", NodeKind::Fifo);

  guardar();
  EXPECT_EQ(fs.files.count(muerto), 0u);
  EXPECT_EQ(fs.files.count(vivo), 1u);
  EXPECT_EQ(fs.files.count(kCarpeta + "/datos.dat.tmp-79-1"), 1u);
  for (const char* nombre : otros) {
    SCOPED_TRACE(nombre);
    ASSERT_EQ(fs.files.count(kCarpeta + "/" + nombre), 1u);
    EXPECT_EQ(fs.files.at(kCarpeta + "/" + nombre), ajeno);
  }
  EXPECT_EQ(fs.files.at(kRuta), codificar(prueba::conSieteCorrecta()));
}

TEST_F(TemporaryFiles, SavesKilledPartWayDoNotPileUp) {
  // A kill after the write leaves the file behind as a failed rename whose clean-up fails
  // does; the next run's save finds it unlocked.
  for (int ejecucion = 0; ejecucion < 10; ++ejecucion) {
    SCOPED_TRACE(ejecucion);
    fs.pid = 100 + static_cast<std::uint64_t>(ejecucion);  // each run a new process
    fs.failOnce(Step::Rename, "Killed");
    fs.failOnce(Step::Remove, "Killed");
    EXPECT_THROW(guardar(), host::Failure);
    EXPECT_LE(temporales().size(), 1u);
  }
  guardar();
  EXPECT_TRUE(temporales().empty());
  EXPECT_EQ(fs.files.at(kRuta), codificar(prueba::conSieteCorrecta()));
}

TEST_F(TemporaryFiles, ANameFoundTakenIsPassedOverAndLeftAsItIs) {
  // Held by a live writer, and not a regular file: neither is a left-over to remove.
  const std::string primero = proximo(0), segundo = proximo(1), tercero = proximo(2);
  const auto escritor = fs.createExclusive(primero);
  fs.plant(segundo, NodeKind::Fifo);
  guardar();
  EXPECT_EQ(fs.files.at(kRuta), codificar(prueba::conSieteCorrecta()));
  EXPECT_EQ(fs.files.count(primero), 1u);
  EXPECT_EQ(fs.files.count(segundo), 1u);
  EXPECT_EQ(std::count(fs.journal.begin(), fs.journal.end(), "rename " + tercero + " " + kRuta), 1);
}

TEST_F(TemporaryFiles, WhenEveryNameIsTakenTheSaveFailsAndTouchesNothing) {
  fs.files[kRuta] = codificar(prueba::todoCompleto());
  for (int i = 0; i < kIntentosTemporal; ++i) fs.plant(proximo(i), NodeKind::Fifo);
  const auto antes = fs.files.paths();
  try {
    guardar();
    FAIL() << "the save did not fail";
  } catch (const ErrorArchivo& e) {
    EXPECT_NE(std::string(e.what()).find("were all taken"), std::string::npos) << e.what();
  }
  EXPECT_EQ(fs.files.paths(), antes);
  EXPECT_EQ(fs.files.at(kRuta), codificar(prueba::todoCompleto()));
  for (const auto& paso : fs.journal) EXPECT_NE(paso.rfind("remove /", 0), 0u) << paso;
}

TEST_F(TemporaryFiles, AFailedCreateRemovesNothing) {
  // Nothing was made, so the name belongs to someone else, if to anyone: here a live writer.
  const std::string ajeno = proximo();
  const auto escritor = fs.createExclusive(ajeno);
  fs.failOnce(Step::Create, "Permission denied");
  EXPECT_THROW(guardar(), ErrorArchivo);
  EXPECT_EQ(fs.files.count(ajeno), 1u);
  for (const auto& paso : fs.journal) EXPECT_NE(paso.rfind("remove /", 0), 0u) << paso;
}

TEST_F(TemporaryFiles, AFailingCleanUpDoesNotStopTheSave) {
  const std::string a = kCarpeta + "/datos.dat.tmp-77-1", b = kCarpeta + "/datos.dat.tmp-77-2";
  fs.files[a] = {'a'};
  fs.files[b] = {'b'};
  fs.failOnce(Step::RemoveIfAbandoned, "Input/output error");
  guardar();
  EXPECT_EQ(temporales().size(), 1u);  // the one that failed; the other went
  EXPECT_EQ(fs.files.at(kRuta), codificar(prueba::conSieteCorrecta()));

  fs.failOnce(Step::List, "Permission denied");
  guardar();
  EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 2);
  guardar();
  EXPECT_TRUE(temporales().empty());
}

}  // namespace
}  // namespace juegoquiz
