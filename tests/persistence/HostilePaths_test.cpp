// The save file on the real file system, against what may sit in a data folder: links, hard
// links and FIFOs planted where a temporary file is to be made, something other than a regular
// file at datos.dat, left-overs of saves killed part-way, and a second process saving at the
// same time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "app/platform/files/PosixFileSystem.h"
#include "game/persistence/ArchivoGuardado.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/Errores.h"
#include "host/files/Paths.h"
#include "host/files/TemporaryFiles.h"
#include "host/files/WholeFiles.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/ScratchFiles.h"
#include "tests/persistence/TestLog.h"
#include "tests/support/CaseName.h"
#include "tests/support/QuizFixture.h"

namespace juegoquiz {
namespace {

using testing_support::PrintTo;

using prueba::comoTexto;

const std::string kAjeno = "not the game's\n";

// What lstat says is at a path: 'f' regular, 'l' link, 'p' FIFO, 'd' folder, 0 nothing.
char clase(const std::string& ruta) {
  struct stat info;
  if (::lstat(ruta.c_str(), &info) != 0) return 0;
  if (S_ISREG(info.st_mode)) return 'f';
  if (S_ISLNK(info.st_mode)) return 'l';
  if (S_ISFIFO(info.st_mode)) return 'p';
  if (S_ISDIR(info.st_mode)) return 'd';
  return '?';
}

class HostileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    reiniciarProceso();
    prueba::conSieteCorrecta().copiarEn(registro());
    fuera.poner("target", kAjeno);
  }
  void TearDown() override { reiniciarProceso(); }

  // The temporary file the next save of this process tries first.
  std::string proximoTemporal() {
    return host::temporaryPath(ruta, fs.processId(), host::nextTemporaryNumber());
  }
  // Temporary-file names of datos.dat in the folder, planted or not.
  std::vector<std::string> temporales() {
    std::vector<std::string> nombres;
    for (const auto& n : fs.list(datos.ruta()))
      if (host::isTemporaryOf(n, "datos.dat")) nombres.push_back(n);
    return nombres;
  }

  prueba::ScratchFiles datos{"data"};
  prueba::ScratchFiles fuera{"outside"};
  platform::PosixFileSystem fs;
  prueba::LogDePrueba log;
  const std::string ruta = datos.en("datos.dat");
  const Bytes guardado = codificar(prueba::conSieteCorrecta());
};

// ---------------------------------------------------------------------------------------------
// Something planted at a temporary name.

struct Plantado {
  std::string name;
  bool enElSiguiente;  // at the name the next save tries first, else at the old datos.dat.tmp
  std::function<void(const std::string& en, const prueba::ScratchFiles& fuera)> plantar;
};

class PlantedTemporaryName : public HostileFolder,
                             public ::testing::WithParamInterface<Plantado> {};

TEST_P(PlantedTemporaryName, IsNeverFollowedOrWrittenThrough) {
  const std::string en = GetParam().enElSiguiente ? proximoTemporal() : ruta + ".tmp";
  GetParam().plantar(en, fuera);
  const char antes = clase(en);
  ASSERT_NE(antes, 0);

  datos.poner("datos.dat", codificar(prueba::todoCompleto()));
  CargarYGuardar::guardarEn(ruta, fs, &log);

  EXPECT_EQ(clase(ruta), 'f');
  EXPECT_EQ(datos.leer("datos.dat"), comoTexto(guardado));
  EXPECT_EQ(fuera.leer("target"), kAjeno);
  EXPECT_EQ(clase(fuera.en("new")), 0) << "a file was made through a dangling link";
  // Only a regular file nobody holds, at a name of the exact pattern, is taken for a left-over.
  if (antes != 'f' || !GetParam().enElSiguiente) {
    EXPECT_EQ(clase(en), antes);
  }
}

void enlace(const std::string& en, const prueba::ScratchFiles& fuera) {
  ASSERT_EQ(::symlink(fuera.en("target").c_str(), en.c_str()), 0);
}
void enlaceRoto(const std::string& en, const prueba::ScratchFiles& fuera) {
  ASSERT_EQ(::symlink(fuera.en("new").c_str(), en.c_str()), 0);
}
void enlaceDuro(const std::string& en, const prueba::ScratchFiles& fuera) {
  ASSERT_EQ(::link(fuera.en("target").c_str(), en.c_str()), 0);
}
void fifo(const std::string& en, const prueba::ScratchFiles&) {
  ASSERT_EQ(::mkfifo(en.c_str(), 0600), 0);
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedTemporaryName,
                         ::testing::Values(Plantado{"LinkAtTheOldName", false, enlace},
                                           Plantado{"LinkAtTheNextName", true, enlace},
                                           Plantado{"DanglingLinkAtTheOldName", false, enlaceRoto},
                                           Plantado{"DanglingLinkAtTheNextName", true, enlaceRoto},
                                           Plantado{"HardLinkAtTheOldName", false, enlaceDuro},
                                           Plantado{"HardLinkAtTheNextName", true, enlaceDuro},
                                           Plantado{"FifoAtTheOldName", false, fifo},
                                           Plantado{"FifoAtTheNextName", true, fifo}),
                         testing_support::caseName<Plantado>);

// ---------------------------------------------------------------------------------------------
// Something other than a regular file at datos.dat.

struct NoRegular {
  std::string name;
  std::function<void(const std::string& ruta)> poner;
  char queda;  // what lstat finds there afterwards
};

class NotARegularSaveFile : public HostileFolder, public ::testing::WithParamInterface<NoRegular> {
 protected:
  void SetUp() override {
    HostileFolder::SetUp();
    GetParam().poner(ruta);
  }
};

TEST_P(NotARegularSaveFile, IsRefusedAtOnceAndLeftAsItIs) {
  // O_NONBLOCK: a FIFO without a writer would otherwise hold the open for ever.
  try {
    leerArchivoGuardado(fs, ruta);
    FAIL() << "read";
  } catch (const ErrorArchivo& e) {
    EXPECT_NE(std::string(e.what()).find("is not a regular file"), std::string::npos) << e.what();
  }
  try {
    host::replaceWhole(fs, ruta, guardado);
    FAIL() << "replaced";
  } catch (const ErrorArchivo& e) {
    EXPECT_NE(std::string(e.what()).find("is not a regular file"), std::string::npos) << e.what();
  }
  EXPECT_EQ(clase(ruta), GetParam().queda);
  EXPECT_TRUE(temporales().empty());
}

TEST_P(NotARegularSaveFile, AtTheFirstLoadHoldsSavesBack) {
  // It may stand for a file the player cannot reach just now (a mount, a device): as with a
  // file that cannot be read, the new game's saves must not take its place.
  EXPECT_THROW(CargarYGuardar::cargarDesde(ruta, fs, &log), ErrorArchivo);
  EXPECT_TRUE(CargarYGuardar::guardadosRetenidos());
  EXPECT_TRUE(CargarYGuardar::cargaPendiente());
  CargarYGuardar::guardarEn(ruta, fs, &log);
  EXPECT_TRUE(log.contiene("save held back"));
  EXPECT_EQ(clase(ruta), GetParam().queda);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotARegularSaveFile,
    ::testing::Values(
        NoRegular{"Fifo", [](const std::string& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); },
                  'p'},
        NoRegular{"Folder", [](const std::string& r) { ASSERT_EQ(::mkdir(r.c_str(), 0700), 0); },
                  'd'},
        NoRegular{"LinkToADevice",
                  [](const std::string& r) { ASSERT_EQ(::symlink("/dev/zero", r.c_str()), 0); },
                  'l'},
        NoRegular{"LinkToAFifo",
                  [](const std::string& r) {
                    ASSERT_EQ(::mkfifo((r + ".fifo").c_str(), 0600), 0);
                    ASSERT_EQ(::symlink((r + ".fifo").c_str(), r.c_str()), 0);
                  },
                  'l'}),
    testing_support::caseName<NoRegular>);

// The game's own start on a FIFO named datos.dat: it goes on at once, as a file it cannot read.
class StartOnAFifo : public testing_support::QuizTest {
 protected:
  bool registrado(const std::string& parte) const {
    for (const auto& l : services.log.lines)
      if (l.find(parte) != std::string::npos) return true;
    return false;
  }
};

TEST_F(StartOnAFifo, DoesNotWaitAndHoldsSavesBack) {
  ASSERT_EQ(::mkfifo(archivo().c_str(), 0600), 0);
  arrancar();
  EXPECT_TRUE(registrado("is not a regular file"));
  EXPECT_TRUE(registrado("saves are held back"));
  llamar("Respuesta", "7co");
  EXPECT_TRUE(registrado("save held back"));
  EXPECT_EQ(clase(archivo().string()), 'p');
  EXPECT_EQ(guardados(), 0);
}

TEST_F(HostileFolder, ALinkToARegularFileIsRead) {
  fuera.poner("datos.dat", guardado);
  ASSERT_EQ(::symlink(fuera.en("datos.dat").c_str(), ruta.c_str()), 0);
  CargarYGuardar::cargarDesde(ruta, fs, &log);
  EXPECT_EQ(DatosAGuardar(registro()), prueba::conSieteCorrecta());
}

// ---------------------------------------------------------------------------------------------
// Left-overs, told apart by the lock their writer holds.

TEST_F(HostileFolder, OnlyALeftOverWhoseWriterHasGoneIsRemoved) {
  const std::string muerto = host::temporaryPath(ruta, 999999, 1);
  datos.poner(host::nameOf(muerto), std::string("left over"));
  const std::string vivo = host::temporaryPath(ruta, 999999, 2);
  auto escritor = fs.createExclusive(vivo);  // another writer, between its create and its rename
  ASSERT_NE(escritor, nullptr);
  const std::string enlazado = host::temporaryPath(ruta, 999999, 3);
  ASSERT_EQ(::symlink(fuera.en("target").c_str(), enlazado.c_str()), 0);
  const std::string tuberia = host::temporaryPath(ruta, 999999, 4);
  ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);

  host::replaceWhole(fs, ruta, guardado);
  EXPECT_EQ(clase(muerto), 0);
  EXPECT_EQ(clase(vivo), 'f');
  EXPECT_EQ(clase(enlazado), 'l');
  EXPECT_EQ(clase(tuberia), 'p');
  EXPECT_EQ(fuera.leer("target"), kAjeno);

  // Its writer ends without its rename (killed, say): the next save finds it unlocked.
  escritor.reset();
  host::replaceWhole(fs, ruta, guardado);
  EXPECT_EQ(clase(vivo), 0);
  EXPECT_EQ(datos.leer("datos.dat"), comoTexto(guardado));
}

// ---------------------------------------------------------------------------------------------
// Two processes saving into one folder at the same time.

TEST_F(HostileFolder, TwoProcessesSavingAtOnceAlwaysLeaveAWholeFile) {
  constexpr int kGuardados = 40;
  const Bytes previo = codificar(prueba::todoCompleto());
  const Bytes suyo[2] = {guardado, codificar(prueba::variado())};
  datos.poner("datos.dat", previo);

  pid_t hijos[2];
  for (int w = 0; w < 2; ++w) {
    hijos[w] = ::fork();
    ASSERT_GE(hijos[w], 0);
    if (hijos[w] == 0) {
      // The child only saves and reports by its exit status; it never returns into the test.
      int fallidos = 0;
      for (int i = 0; i < kGuardados; ++i) {
        try {
          host::replaceWhole(platform::posixFileSystem(), ruta, suyo[w]);
        } catch (const std::exception&) {
          ++fallidos;
        }
      }
      ::_exit(fallidos > 0 ? 1 : 0);
    }
  }

  int lecturas = 0, rotas = 0, vivos = 2;
  int estado[2] = {0, 0};
  while (vivos > 0) {
    const std::string leido = datos.leer("datos.dat");
    ++lecturas;
    if (leido != comoTexto(previo) && leido != comoTexto(suyo[0]) && leido != comoTexto(suyo[1]))
      ++rotas;
    for (int w = 0; w < 2; ++w)
      if (hijos[w] > 0 && ::waitpid(hijos[w], &estado[w], WNOHANG) == hijos[w]) {
        hijos[w] = 0;
        --vivos;
      }
  }
  EXPECT_EQ(rotas, 0) << "of " << lecturas << " reads";
  for (int w = 0; w < 2; ++w) {
    EXPECT_TRUE(WIFEXITED(estado[w]) && WEXITSTATUS(estado[w]) == 0)
        << "a save of process " << w << " failed";
  }
  const std::string fin = datos.leer("datos.dat");
  EXPECT_TRUE(fin == comoTexto(suyo[0]) || fin == comoTexto(suyo[1]));
  EXPECT_TRUE(temporales().empty());
}

}  // namespace
}  // namespace juegoquiz
