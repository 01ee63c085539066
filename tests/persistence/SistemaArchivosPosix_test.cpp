// The POSIX file system on a real folder: each operation, the faults a real system gives
// without root's help, and a whole durable replace.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "game/persistence/ArchivoGuardado.h"
#include "game/persistence/Errores.h"
#include "game/persistence/SistemaArchivosPosix.h"
#include "tests/persistence/ScratchFolder.h"

namespace juegoquiz {
namespace {

class PosixFiles : public ::testing::Test {
 protected:
  std::string en(const std::string& nombre) const { return carpeta.en(nombre); }
  void poner(const std::string& nombre, const std::string& contenido) const {
    carpeta.poner(nombre, contenido);
  }
  std::string leer(const std::string& nombre) const { return carpeta.leer(nombre); }
  static Bytes bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
  std::vector<std::string> nombres() {
    auto todos = fs.listar(carpeta.ruta());
    std::sort(todos.begin(), todos.end());
    return todos;
  }

  SistemaArchivosPosix fs;
  prueba::ScratchFolder carpeta{"posix"};
};

TEST_F(PosixFiles, TypeTellsAbsentRegularAndOther) {
  poner("a", "x");
  ::mkdir(en("carpeta").c_str(), 0755);
  ::symlink("a", en("enlace").c_str());
  ::symlink("nada", en("roto").c_str());
  EXPECT_EQ(fs.tipo(en("a")), TipoEntrada::Regular);
  EXPECT_EQ(fs.tipo(en("enlace")), TipoEntrada::Regular);
  EXPECT_EQ(fs.tipo(en("carpeta")), TipoEntrada::Otra);
  EXPECT_EQ(fs.tipo(en("b")), TipoEntrada::Ninguna);
  EXPECT_EQ(fs.tipo(en("roto")), TipoEntrada::Ninguna);
  EXPECT_EQ(fs.tipo(en("a/b")), TipoEntrada::Ninguna);  // a file where a folder should be
}

TEST_F(PosixFiles, ReadsWholeFilesUpToTheLimit) {
  poner("a", std::string(10000, 'q'));
  EXPECT_EQ(fs.leerEntero(en("a"), 1 << 20), bytes(std::string(10000, 'q')));
  EXPECT_EQ(fs.leerEntero(en("a"), 100).size(), 101u);
  poner("vacio", "");
  EXPECT_TRUE(fs.leerEntero(en("vacio"), 100).empty());
}

TEST_F(PosixFiles, ReadFaultsThrow) {
  EXPECT_THROW(fs.leerEntero(en("nada"), 100), ErrorArchivo);
}

TEST_F(PosixFiles, CreateMakesANewFileAndPassesOverATakenName) {
  auto f = fs.crearExclusivo(en("a"));
  ASSERT_NE(f, nullptr);
  f->escribir(bytes("nuevo"));
  f->volcar();
  f->cerrar();
  EXPECT_EQ(leer("a"), "nuevo");
  EXPECT_EQ(fs.crearExclusivo(en("a")), nullptr);
  EXPECT_EQ(leer("a"), "nuevo");
  EXPECT_THROW(fs.crearExclusivo(en("no/a")), ErrorArchivo);
}

TEST_F(PosixFiles, ListNamesEveryEntry) {
  poner("a", "x");
  poner("b", "y");
  const auto todos = nombres();
  EXPECT_TRUE(std::count(todos.begin(), todos.end(), "a") == 1 &&
              std::count(todos.begin(), todos.end(), "b") == 1);
  EXPECT_THROW(fs.listar(en("nada")), ErrorArchivo);
}

TEST_F(PosixFiles, RenameReplacesTheTarget) {
  poner("a", "viejo");
  poner("b", "nuevo");
  fs.renombrar(en("b"), en("a"));
  EXPECT_EQ(leer("a"), "nuevo");
  EXPECT_EQ(fs.tipo(en("b")), TipoEntrada::Ninguna);
  EXPECT_THROW(fs.renombrar(en("b"), en("a")), ErrorArchivo);
}

TEST_F(PosixFiles, RemoveAndFlushFolder) {
  poner("a", "x");
  fs.borrar(en("a"));
  EXPECT_EQ(fs.tipo(en("a")), TipoEntrada::Ninguna);
  EXPECT_NO_THROW(fs.borrar(en("a")));
  EXPECT_NO_THROW(fs.volcarCarpeta(carpeta.ruta()));
  EXPECT_THROW(fs.volcarCarpeta(en("nada")), ErrorArchivo);
}

TEST_F(PosixFiles, ReplaceIsWholeAndLeavesNoTemporaryFile) {
  poner("datos.dat", "viejo");
  reemplazarArchivo(fs, en("datos.dat"), bytes("nuevo"));
  EXPECT_EQ(leer("datos.dat"), "nuevo");
  EXPECT_EQ(nombres(), (std::vector<std::string>{".", "..", "datos.dat"}));
}

TEST_F(PosixFiles, ReplaceIntoAMissingFolderFailsCleanly) {
  EXPECT_THROW(reemplazarArchivo(fs, en("no/datos.dat"), bytes("x")), ErrorArchivo);
  EXPECT_EQ(fs.tipo(en("no")), TipoEntrada::Ninguna);
}

TEST_F(PosixFiles, AHardLinkKeepsTheBytesUnderASecondName) {
  poner("a", "dañado");
  EXPECT_EQ(fs.conservar(en("a"), en("b")), Conservacion::Hecha);
  EXPECT_EQ(leer("b"), "dañado");
  EXPECT_EQ(fs.conservar(en("a"), en("b")), Conservacion::Ocupada);
  EXPECT_EQ(fs.conservar(en("nada"), en("c")), Conservacion::SinOrigen);
  EXPECT_EQ(fs.tipo(en("c")), TipoEntrada::Ninguna);
}

TEST_F(PosixFiles, WithoutHardLinksTheCopyIsByteForByteAndExclusive) {
  std::string grande(200000, '\0');
  for (std::size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>(i * 7 % 251);
  poner("a", grande);
  EXPECT_EQ(copiarArchivo(en("a"), en("b")), Conservacion::Hecha);
  EXPECT_EQ(leer("b"), grande);
  EXPECT_EQ(copiarArchivo(en("a"), en("b")), Conservacion::Ocupada);
  // A link planted at the copy's name is not written through.
  poner("fuera", "ajeno");
  ::symlink(en("fuera").c_str(), en("c").c_str());
  EXPECT_EQ(copiarArchivo(en("a"), en("c")), Conservacion::Ocupada);
  EXPECT_EQ(leer("fuera"), "ajeno");
  EXPECT_EQ(copiarArchivo(en("nada"), en("d")), Conservacion::SinOrigen);
  ::mkfifo(en("fifo").c_str(), 0600);
  EXPECT_THROW(copiarArchivo(en("fifo"), en("e")), ErrorArchivo);
  EXPECT_EQ(fs.tipo(en("d")), TipoEntrada::Ninguna);
  EXPECT_EQ(fs.tipo(en("e")), TipoEntrada::Ninguna);
}

}  // namespace
}  // namespace juegoquiz
