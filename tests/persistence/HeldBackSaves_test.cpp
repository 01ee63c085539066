// Held-back saves: when datos.dat exists but cannot be read at the first load, the game plays
// on from a record that knows nothing of the file, so its saves must not reach the file until
// a later load has read it.
#include <gtest/gtest.h>

#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/Errores.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/SaveFixture.h"
#include "tests/persistence/TestLog.h"
#include "tests/support/FakeFileSystem.h"

namespace juegoquiz {
namespace {

using testing_support::Step;

using prueba::kRuta;

// Each test starts with a good datos.dat on the fake disk and no load made yet, so the first
// cargar() is the one that decides whether saves are held back.
class HeldBackSaves : public prueba::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    fs.files[kRuta] = progreso;
  }
  bool registrado(const std::string& parte) const { return log.contiene(parte); }

  const Bytes progreso = codificar(prueba::todoCompleto());
};

struct FalloDeLectura {
  const char* nombre;
  Step paso;
  const char* motivo;
};
// The last one fails before any read: an error while testing for the file must not pass for "no
// file", or the new game would save over progress that is still there.
const FalloDeLectura kFallos[] = {
    {"permission denied", Step::Read, "Permission denied"},
    {"I/O error while reading", Step::Read, "Input/output error"},
    {"I/O error on the existence test", Step::Type, "Input/output error"},
};

TEST_F(HeldBackSaves, AnUnreadableFileKeepsEverySaveFromIt) {
  for (const auto& f : kFallos) {
    SCOPED_TRACE(f.nombre);
    // Only the first load of a process can start the hold, so each fault needs a new process; the
    // log and the armed faults live in the fixture and are cleared separately.
    reiniciarProceso();
    log.lines.clear();
    fs.heal();
    fs.files[kRuta] = progreso;

    fs.failOnce(f.paso, f.motivo);
    EXPECT_THROW(cargar(), ErrorArchivo);
    EXPECT_TRUE(CargarYGuardar::cargaPendiente());
    EXPECT_TRUE(CargarYGuardar::guardadosRetenidos());
    EXPECT_TRUE(registrado("held back"));
    EXPECT_EQ(DatosAGuardar(registro()), DatosAGuardar());

    // A new game is played meanwhile and asks to save: not a failure, only a log line.
    registro().EstrellasGanadas = 1;
    registro().codigo(1) = "co";
    // Drops the lines of the load, so the match below can only come from the save.
    log.lines.clear();
    EXPECT_NO_THROW(guardar());
    EXPECT_TRUE(registrado("save held back"));
    EXPECT_EQ(fs.files.at(kRuta), progreso);
    EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 0);
  }
}

TEST_F(HeldBackSaves, ALaterLoadThatReadsTheFileReleasesThem) {
  fs.failOnce(Step::Read, "Input/output error");
  EXPECT_THROW(cargar(), ErrorArchivo);
  guardar();
  ASSERT_EQ(fs.files.at(kRuta), progreso);

  cargar();  // the next creation tries again, and this time the storage answers
  EXPECT_EQ(DatosAGuardar(registro()), prueba::todoCompleto());
  EXPECT_FALSE(CargarYGuardar::guardadosRetenidos());
  EXPECT_FALSE(CargarYGuardar::cargaPendiente());
  registro().EstrellasPerdidas = 3;
  guardar();
  EXPECT_EQ(fs.files.at(kRuta), codificar(DatosAGuardar(registro())));
  // Two saves were asked for, but the held one is neither counted nor carried out later.
  EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 1);
}

TEST_F(HeldBackSaves, FaultsThatLastKeepThemHeld) {
  // Three rounds of load and save, to show that the hold does not wear off with repeated attempts.
  fs.failAlways(Step::Read, "Permission denied");
  for (int creacion = 0; creacion < 3; ++creacion) {
    EXPECT_THROW(cargar(), ErrorArchivo);
    guardar();
  }
  EXPECT_EQ(fs.files.at(kRuta), progreso);
  EXPECT_TRUE(CargarYGuardar::guardadosRetenidos());
}

TEST_F(HeldBackSaves, AFileReadButNotDecodedReleasesThem) {
  fs.failOnce(Step::Read, "Input/output error");
  EXPECT_THROW(cargar(), ErrorArchivo);
  // The storage answers now but the byte is no valid record, so there is no progress to protect:
  // the failed decode releases the saves.
  fs.files[kRuta] = {0x00};
  EXPECT_THROW(cargar(), ErrorDecodificacion);
  EXPECT_FALSE(CargarYGuardar::guardadosRetenidos());
  guardar();
  EXPECT_EQ(fs.files.at(kRuta), codificar(DatosAGuardar()));
}

TEST_F(HeldBackSaves, AFileThatWentAwayReleasesThem) {
  fs.failOnce(Step::Read, "Input/output error");
  EXPECT_THROW(cargar(), ErrorArchivo);
  // No file is a successful load: it gives a new game and leaves nothing that a save could
  // overwrite.
  fs.files.clear();
  cargar();
  EXPECT_EQ(DatosAGuardar(registro()), DatosAGuardar::nuevaPartida());
  EXPECT_FALSE(CargarYGuardar::guardadosRetenidos());
}

TEST_F(HeldBackSaves, AReadFaultAfterTheFirstLoadHoldsNothing) {
  // This load reads progreso, so the record in memory descends from the file; the later fault must
  // neither reset it nor hold its saves.
  cargar();
  registro().EstrellasGanadas = 126;
  fs.failOnce(Step::Read, "Input/output error");
  EXPECT_THROW(cargar(), ErrorArchivo);
  EXPECT_FALSE(CargarYGuardar::guardadosRetenidos());
  EXPECT_EQ(registro().EstrellasGanadas, 126);
  guardar();
  EXPECT_EQ(fs.files.at(kRuta), codificar(DatosAGuardar(registro())));
}

TEST_F(HeldBackSaves, RestartingTheProcessClearsThem) {
  fs.failOnce(Step::Read, "Input/output error");
  EXPECT_THROW(cargar(), ErrorArchivo);
  reiniciarProceso();
  EXPECT_FALSE(CargarYGuardar::guardadosRetenidos());
}

}  // namespace
}  // namespace juegoquiz
