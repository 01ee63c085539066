// The temporary files of a save: a name of the writer's own, passed over when something is
// already there, and left-overs of writers that have gone removed by the next save, so that
// saves killed part-way do not pile up, while a live writer's file and anything that is not a
// left-over of that exact pattern stay.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/persistence/ArchivoGuardado.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/Temporales.h"
#include "tests/persistence/LogDePrueba.h"
#include "tests/persistence/Registros.h"
#include "tests/persistence/SistemaArchivosFalso.h"
#include "tests/support/CaseName.h"

namespace juegoquiz {
namespace {

using prueba::Paso;
using prueba::TipoNodo;

const std::string kCarpeta = "/datos";
const std::string kRuta = kCarpeta + "/datos.dat";

struct Nombre {
  std::string name;
  const char* nombre;
  bool esTemporal;
};

void PrintTo(const Nombre& n, std::ostream* os) {
  *os << n.name;
}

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

class TemporaryFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    reiniciarProceso();
    prueba::conSieteCorrecta().copiarEn(registro());
  }
  void TearDown() override { reiniciarProceso(); }

  void guardar() { CargarYGuardar::guardarEn(kRuta, fs, &log); }
  std::vector<std::string> temporales() const { return fs.conPrefijo(kRuta + ".tmp"); }
  // The name the next attempt of this process takes, `despues` attempts on.
  std::string proximo(std::uint64_t despues = 0) const {
    return rutaTemporal(kRuta, fs.pid, siguienteNumeroTemporal() + despues);
  }

  prueba::SistemaArchivosFalso fs;
  prueba::LogDePrueba log;
};

TEST_F(TemporaryFiles, ASaveRemovesOnlyLeftOversOfWritersThatHaveGone) {
  const Bytes ajeno = {'a', 'j', 'e', 'n', 'o'};
  const std::string muerto = kCarpeta + "/datos.dat.tmp-77-3";
  fs.archivos[muerto] = ajeno;
  // A writer in another process, between its create and its rename: it holds its lock.
  const std::string vivo = kCarpeta + "/datos.dat.tmp-78-1";
  const auto escritor = fs.crearExclusivo(vivo);
  const char* otros[] = {"datos.dat.tmp", "datos.dat.tmp-77", "datos.dat.tmp-77-3.bak",
                         "otro.dat.tmp-77-3", "datos.dat.damaged-1"};
  for (const char* nombre : otros) fs.archivos[kCarpeta + "/" + nombre] = ajeno;
  fs.plantar(kCarpeta + "/datos.dat.tmp-79-1", TipoNodo::Fifo);

  guardar();
  EXPECT_EQ(fs.archivos.count(muerto), 0u);
  EXPECT_EQ(fs.archivos.count(vivo), 1u);
  EXPECT_EQ(fs.archivos.count(kCarpeta + "/datos.dat.tmp-79-1"), 1u);
  for (const char* nombre : otros) {
    SCOPED_TRACE(nombre);
    ASSERT_EQ(fs.archivos.count(kCarpeta + "/" + nombre), 1u);
    EXPECT_EQ(fs.archivos.at(kCarpeta + "/" + nombre), ajeno);
  }
  EXPECT_EQ(fs.archivos.at(kRuta), codificar(prueba::conSieteCorrecta()));
}

TEST_F(TemporaryFiles, SavesKilledPartWayDoNotPileUp) {
  // A kill after the write leaves the file behind as a failed rename whose clean-up fails
  // does; the next run's save finds it unlocked.
  for (int ejecucion = 0; ejecucion < 10; ++ejecucion) {
    SCOPED_TRACE(ejecucion);
    fs.pid = 100 + static_cast<std::uint64_t>(ejecucion);  // each run a new process
    fs.fallarUnaVez(Paso::Renombrar, "Killed");
    fs.fallarUnaVez(Paso::Borrar, "Killed");
    EXPECT_THROW(guardar(), host::Failure);
    EXPECT_LE(temporales().size(), 1u);
  }
  guardar();
  EXPECT_TRUE(temporales().empty());
  EXPECT_EQ(fs.archivos.at(kRuta), codificar(prueba::conSieteCorrecta()));
}

TEST_F(TemporaryFiles, ANameFoundTakenIsPassedOverAndLeftAsItIs) {
  // Held by a live writer, and not a regular file: neither is a left-over to remove.
  const std::string primero = proximo(0), segundo = proximo(1), tercero = proximo(2);
  const auto escritor = fs.crearExclusivo(primero);
  fs.plantar(segundo, TipoNodo::Fifo);
  guardar();
  EXPECT_EQ(fs.archivos.at(kRuta), codificar(prueba::conSieteCorrecta()));
  EXPECT_EQ(fs.archivos.count(primero), 1u);
  EXPECT_EQ(fs.archivos.count(segundo), 1u);
  EXPECT_EQ(std::count(fs.diario.begin(), fs.diario.end(), "rename " + tercero + " " + kRuta), 1);
}

TEST_F(TemporaryFiles, WhenEveryNameIsTakenTheSaveFailsAndTouchesNothing) {
  fs.archivos[kRuta] = codificar(prueba::todoCompleto());
  for (int i = 0; i < kIntentosTemporal; ++i) fs.plantar(proximo(i), TipoNodo::Fifo);
  const auto antes = fs.archivos.rutas();
  try {
    guardar();
    FAIL() << "the save did not fail";
  } catch (const ErrorArchivo& e) {
    EXPECT_NE(std::string(e.what()).find("were all taken"), std::string::npos) << e.what();
  }
  EXPECT_EQ(fs.archivos.rutas(), antes);
  EXPECT_EQ(fs.archivos.at(kRuta), codificar(prueba::todoCompleto()));
  for (const auto& paso : fs.diario) EXPECT_NE(paso.rfind("remove /", 0), 0u) << paso;
}

TEST_F(TemporaryFiles, AFailedCreateRemovesNothing) {
  // Nothing was made, so the name belongs to someone else, if to anyone: here a live writer.
  const std::string ajeno = proximo();
  const auto escritor = fs.crearExclusivo(ajeno);
  fs.fallarUnaVez(Paso::Crear, "Permission denied");
  EXPECT_THROW(guardar(), ErrorArchivo);
  EXPECT_EQ(fs.archivos.count(ajeno), 1u);
  for (const auto& paso : fs.diario) EXPECT_NE(paso.rfind("remove /", 0), 0u) << paso;
}

TEST_F(TemporaryFiles, AFailingCleanUpDoesNotStopTheSave) {
  const std::string a = kCarpeta + "/datos.dat.tmp-77-1", b = kCarpeta + "/datos.dat.tmp-77-2";
  fs.archivos[a] = {'a'};
  fs.archivos[b] = {'b'};
  fs.fallarUnaVez(Paso::BorrarSiAbandonado, "Input/output error");
  guardar();
  EXPECT_EQ(temporales().size(), 1u);  // the one that failed; the other went
  EXPECT_EQ(fs.archivos.at(kRuta), codificar(prueba::conSieteCorrecta()));

  fs.fallarUnaVez(Paso::Listar, "Permission denied");
  guardar();
  EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 2);
  guardar();
  EXPECT_TRUE(temporales().empty());
}

}  // namespace
}  // namespace juegoquiz
