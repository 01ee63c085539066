// A save replaces datos.dat whole or not at all: whichever file-system step fails, the
// previous file stays byte for byte, no temporary file or open handle is left behind, the
// record in memory is unchanged and the failure reaches the host as host::Failure.
#include <gtest/gtest.h>

#include "game/persistence/ArchivoGuardado.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "tests/persistence/LogDePrueba.h"
#include "tests/persistence/Registros.h"
#include "tests/persistence/SistemaArchivosFalso.h"

namespace juegoquiz {
namespace {

using prueba::Paso;

const std::string kRuta = "/datos/datos.dat";
// Checks that no temporary file remains look up exactly this name, so it has to match what
// rutaTemporal gives for kRuta; with another spelling they would pass and prove nothing.
const std::string kTemporal = "/datos/datos.dat.tmp";

// GoogleTest builds a new fixture for each test, so fs and log start out new, but the record and
// the save counter belong to the process and outlive it; SetUp and TearDown reset them.
class Saving : public ::testing::Test {
 protected:
  void SetUp() override {
    reiniciarProceso();
    // Must follow the reset, which puts the record back to its process-start values.
    prueba::conSieteCorrecta().copiarEn(registro());
  }
  void TearDown() override { reiniciarProceso(); }

  void guardar() { CargarYGuardar::guardarEn(kRuta, fs, &log); }

  prueba::SistemaArchivosFalso fs;
  prueba::LogDePrueba log;
};

TEST_F(Saving, WritesTheRecordThroughATemporaryFile) {
  guardar();
  EXPECT_EQ(fs.archivos.at(kRuta), codificar(prueba::conSieteCorrecta()));
  EXPECT_EQ(fs.archivos.count(kTemporal), 0u);
  // The order is the guarantee: the data is flushed before the rename, so the name datos.dat does
  // not come to point at unflushed content, and the folder is flushed after it, because the rename
  // itself lasts through a crash only once the folder entry is on disk.
  const std::vector<std::string> pasos = {
      "create " + kTemporal, "write " + kTemporal + " 4830",      "fsync " + kTemporal,
      "close " + kTemporal,  "rename " + kTemporal + " " + kRuta, "fsync folder /datos",
  };
  EXPECT_EQ(fs.diario, pasos);
  EXPECT_EQ(fs.abiertos, 0);
  EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 1);
}

TEST_F(Saving, TwiceWithNothingChangedWritesIdenticalBytes) {
  guardar();
  // A copy, since the second save replaces what the map holds under kRuta.
  const Bytes primera = fs.archivos.at(kRuta);
  guardar();
  EXPECT_EQ(fs.archivos.at(kRuta), primera);
  EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 2);
}

TEST_F(Saving, ReplacesALongerFileWhole) {
  // Writing over the old file in place could leave its longer tail behind the new record.
  fs.archivos[kRuta] = codificar(prueba::variado());
  guardar();
  EXPECT_EQ(fs.archivos.at(kRuta), codificar(prueba::conSieteCorrecta()));
}

struct Fallo {
  const char* nombre;
  Paso paso;
  const char* motivo;
};

// Faults up to and including the rename, where the old file must survive. A failed folder flush
// comes after the new file is in place, so it has its own test.
const Fallo kFallosAntesDelRenombre[] = {
    {"permission denied at create", Paso::Crear, "Permission denied"},
    {"no space at create", Paso::Crear, "No space left on device"},
    {"no space at write", Paso::Escribir, "No space left on device"},
    {"write cut off part-way", Paso::EscrituraCorta, "No space left on device"},
    {"I/O error at flush", Paso::Volcar, "Input/output error"},
    {"I/O error at close", Paso::Cerrar, "Input/output error"},
    {"failed rename", Paso::Renombrar, "Device or resource busy"},
};

TEST_F(Saving, EachFailedStepLeavesThePreviousFileWhole) {
  for (const bool habiaArchivo : {true, false}) {
    for (const auto& f : kFallosAntesDelRenombre) {
      SCOPED_TRACE(std::string(f.nombre) + (habiaArchivo ? ", over a file" : ", no file yet"));
      // All 14 cases (7 faults, with and without a file) share one fs, so what the case before
      // left has to go.
      fs.archivos.clear();
      const Bytes previo = codificar(prueba::todoCompleto());
      if (habiaArchivo) fs.archivos[kRuta] = previo;
      const DatosAGuardar enMemoria(registro());
      const auto guardados = CargarYGuardar::guardadosCompletados();

      fs.fallarUnaVez(f.paso, f.motivo);
      try {
        guardar();
        // Unlike FAIL, ADD_FAILURE does not return, so the checks below and the remaining cases
        // still run.
        ADD_FAILURE() << "the save did not fail";
      } catch (const host::Failure& e) {
        EXPECT_NE(std::string(e.what()).find(f.motivo), std::string::npos) << e.what();
      }

      if (habiaArchivo) {
        ASSERT_EQ(fs.archivos.count(kRuta), 1u);
        EXPECT_EQ(fs.archivos.at(kRuta), previo);
      } else {
        EXPECT_EQ(fs.archivos.count(kRuta), 0u);
      }
      EXPECT_EQ(fs.archivos.count(kTemporal), 0u);
      EXPECT_EQ(fs.abiertos, 0);
      EXPECT_EQ(DatosAGuardar(registro()), enMemoria);
      EXPECT_EQ(CargarYGuardar::guardadosCompletados(), guardados);
    }
  }
}

TEST_F(Saving, FailedFolderFlushLeavesTheNewFileWholeAndReportsIt) {
  // The rename has happened: the file is the new one, whole; only its durability is unknown,
  // and that is reported as a failed save.
  fs.archivos[kRuta] = codificar(prueba::todoCompleto());
  fs.fallarUnaVez(Paso::VolcarCarpeta, "Input/output error");
  EXPECT_THROW(guardar(), host::Failure);
  EXPECT_EQ(fs.archivos.at(kRuta), codificar(prueba::conSieteCorrecta()));
  EXPECT_EQ(fs.archivos.count(kTemporal), 0u);
  EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 0);
}

TEST_F(Saving, AFailedCleanUpDoesNotHideTheFailure) {
  fs.fallarUnaVez(Paso::Renombrar, "Device or resource busy");
  // This second fault hits the removal of the temporary file after the failed rename; the error
  // reported must still be the rename's.
  fs.fallarUnaVez(Paso::Borrar, "Read-only file system");
  try {
    guardar();
    FAIL() << "the save did not fail";
  } catch (const host::Failure& e) {
    EXPECT_NE(std::string(e.what()).find("Device or resource busy"), std::string::npos);
  }
  EXPECT_EQ(fs.abiertos, 0);
}

TEST_F(Saving, TheNextSaveAfterAFailureGoesThrough) {
  fs.fallarUnaVez(Paso::EscrituraCorta, "No space left on device");
  EXPECT_THROW(guardar(), host::Failure);
  guardar();
  EXPECT_EQ(fs.archivos.at(kRuta), codificar(prueba::conSieteCorrecta()));
  EXPECT_EQ(fs.archivos.count(kTemporal), 0u);
}

TEST(SavePaths, TemporaryFileAndFolder) {
  struct Caso {
    const char* ruta;
    const char* carpeta;
  };
  // The folder is what stands before the last slash, with two special results: "/" for a file in
  // the root, where that part is empty, and "." for a bare name.
  const Caso casos[] = {
      {"/home/j/.local/share/juegoquiz/datos.dat", "/home/j/.local/share/juegoquiz"},
      {"/datos.dat", "/"},
      {"datos.dat", "."},
      {"./datos.dat", "."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ruta);
    EXPECT_EQ(carpetaDe(c.ruta), c.carpeta);
    EXPECT_EQ(rutaTemporal(c.ruta), std::string(c.ruta) + ".tmp");
  }
}

}  // namespace
}  // namespace juegoquiz
