// The POSIX file system on a real temporary folder: each operation, the faults a real
// system gives without root's help, and a whole durable replace.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "game/persistence/ArchivoGuardado.h"
#include "game/persistence/Errores.h"
#include "game/persistence/SistemaArchivosPosix.h"

namespace juegoquiz {
namespace {

class PosixFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = ::testing::TempDir() + "juegoquiz-posix-XXXXXX";
    ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
    carpeta = plantilla;
  }
  void TearDown() override { std::system(("rm -rf '" + carpeta + "'").c_str()); }

  std::string en(const std::string& nombre) const { return carpeta + "/" + nombre; }
  void poner(const std::string& nombre, const std::string& contenido) const {
    std::ofstream(en(nombre), std::ios::binary) << contenido;
  }
  std::string leer(const std::string& nombre) const {
    std::ifstream f(en(nombre), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

  SistemaArchivosPosix fs;
  std::string carpeta;
};

TEST_F(PosixFiles, ExistsTellsAbsentFromPresent) {
  poner("a", "x");
  EXPECT_TRUE(fs.existe(en("a")));
  EXPECT_FALSE(fs.existe(en("b")));
  EXPECT_FALSE(fs.existe(en("a/b")));  // a file where a folder should be: nothing there
}

TEST_F(PosixFiles, ReadsWholeFilesUpToTheLimit) {
  poner("a", std::string(10000, 'q'));
  EXPECT_EQ(fs.leerEntero(en("a"), 1 << 20), bytes(std::string(10000, 'q')));
  EXPECT_EQ(fs.leerEntero(en("a"), 100).size(), 101u);
  poner("vacio", "");
  EXPECT_TRUE(fs.leerEntero(en("vacio"), 100).empty());
}

TEST_F(PosixFiles, ReadFaultsThrow) {
  ::mkdir(en("carpeta").c_str(), 0755);
  EXPECT_THROW(fs.leerEntero(en("carpeta"), 100), ErrorArchivo);  // read() gives EISDIR
  EXPECT_THROW(fs.leerEntero(en("nada"), 100), ErrorArchivo);
}

TEST_F(PosixFiles, CreateReplacesAndWritesWhatItIsGiven) {
  poner("a", "un contenido anterior más largo");
  auto f = fs.crearNuevo(en("a"));
  f->escribir(bytes("nuevo"));
  f->volcar();
  f->cerrar();
  EXPECT_EQ(leer("a"), "nuevo");
}

TEST_F(PosixFiles, RenameReplacesTheTarget) {
  poner("a", "viejo");
  poner("b", "nuevo");
  fs.renombrar(en("b"), en("a"));
  EXPECT_EQ(leer("a"), "nuevo");
  EXPECT_FALSE(fs.existe(en("b")));
  EXPECT_THROW(fs.renombrar(en("b"), en("a")), ErrorArchivo);
}

TEST_F(PosixFiles, RemoveAndFlushFolder) {
  poner("a", "x");
  fs.borrar(en("a"));
  EXPECT_FALSE(fs.existe(en("a")));
  EXPECT_NO_THROW(fs.borrar(en("a")));
  EXPECT_NO_THROW(fs.volcarCarpeta(carpeta));
  EXPECT_THROW(fs.volcarCarpeta(en("nada")), ErrorArchivo);
}

TEST_F(PosixFiles, ReplaceIsWholeAndLeavesNoTemporaryFile) {
  poner("datos.dat", "viejo");
  reemplazarArchivo(fs, en("datos.dat"), bytes("nuevo"));
  EXPECT_EQ(leer("datos.dat"), "nuevo");
  EXPECT_FALSE(fs.existe(en("datos.dat.tmp")));
}

TEST_F(PosixFiles, ReplaceIntoAMissingFolderFailsCleanly) {
  EXPECT_THROW(reemplazarArchivo(fs, en("no/datos.dat"), bytes("x")), ErrorArchivo);
  EXPECT_FALSE(fs.existe(en("no")));
}

TEST_F(PosixFiles, ReplaceOntoAFolderFailsAndRemovesItsTemporaryFile) {
  ::mkdir(en("datos.dat").c_str(), 0755);
  EXPECT_THROW(reemplazarArchivo(fs, en("datos.dat"), bytes("x")), ErrorArchivo);
  EXPECT_FALSE(fs.existe(en("datos.dat.tmp")));
}

}  // namespace
}  // namespace juegoquiz
