// The POSIX file system on a real folder: each operation, the faults a real system gives
// without root's help, and a whole durable replace.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "app/platform/files/PosixFileSystem.h"
#include "game/persistence/Errores.h"
#include "host/files/WholeFiles.h"
#include "tests/persistence/ScratchFiles.h"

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
    auto todos = fs.list(carpeta.ruta());
    std::sort(todos.begin(), todos.end());
    return todos;
  }

  platform::PosixFileSystem fs;
  prueba::ScratchFiles carpeta{"posix"};
};

TEST_F(PosixFiles, TypeTellsAbsentRegularAndOther) {
  poner("a", "x");
  ::mkdir(en("carpeta").c_str(), 0755);
  ::symlink("a", en("enlace").c_str());
  ::symlink("nada", en("roto").c_str());
  EXPECT_EQ(fs.type(en("a")), host::EntryType::Regular);
  EXPECT_EQ(fs.type(en("enlace")), host::EntryType::Regular);
  EXPECT_EQ(fs.type(en("carpeta")), host::EntryType::Other);
  EXPECT_EQ(fs.type(en("b")), host::EntryType::None);
  EXPECT_EQ(fs.type(en("roto")), host::EntryType::None);
  EXPECT_EQ(fs.type(en("a/b")), host::EntryType::None);  // a file where a folder should be
}

TEST_F(PosixFiles, ReadsWholeFilesUpToTheLimit) {
  poner("a", std::string(10000, 'q'));
  EXPECT_EQ(fs.readWhole(en("a"), 1 << 20), bytes(std::string(10000, 'q')));
  EXPECT_EQ(fs.readWhole(en("a"), 100).size(), 101u);
  poner("vacio", "");
  EXPECT_TRUE(fs.readWhole(en("vacio"), 100).empty());
}

TEST_F(PosixFiles, ReadFaultsThrow) {
  EXPECT_THROW(fs.readWhole(en("nada"), 100), ErrorArchivo);
}

TEST_F(PosixFiles, CreateMakesANewFileAndPassesOverATakenName) {
  auto f = fs.createExclusive(en("a"));
  ASSERT_NE(f, nullptr);
  f->write(bytes("nuevo"));
  f->sync();
  f->close();
  EXPECT_EQ(leer("a"), "nuevo");
  EXPECT_EQ(fs.createExclusive(en("a")), nullptr);
  EXPECT_EQ(leer("a"), "nuevo");
  EXPECT_THROW(fs.createExclusive(en("no/a")), ErrorArchivo);
}

TEST_F(PosixFiles, ListNamesEveryEntry) {
  poner("a", "x");
  poner("b", "y");
  const auto todos = nombres();
  EXPECT_TRUE(std::count(todos.begin(), todos.end(), "a") == 1 &&
              std::count(todos.begin(), todos.end(), "b") == 1);
  EXPECT_THROW(fs.list(en("nada")), ErrorArchivo);
}

TEST_F(PosixFiles, RenameReplacesTheTarget) {
  poner("a", "viejo");
  poner("b", "nuevo");
  fs.rename(en("b"), en("a"));
  EXPECT_EQ(leer("a"), "nuevo");
  EXPECT_EQ(fs.type(en("b")), host::EntryType::None);
  EXPECT_THROW(fs.rename(en("b"), en("a")), ErrorArchivo);
}

TEST_F(PosixFiles, RemoveAndFlushFolder) {
  poner("a", "x");
  fs.remove(en("a"));
  EXPECT_EQ(fs.type(en("a")), host::EntryType::None);
  EXPECT_NO_THROW(fs.remove(en("a")));
  EXPECT_NO_THROW(fs.syncFolder(carpeta.ruta()));
  EXPECT_THROW(fs.syncFolder(en("nada")), ErrorArchivo);
}

TEST_F(PosixFiles, ReplaceIsWholeAndLeavesNoTemporaryFile) {
  poner("datos.dat", "viejo");
  host::replaceWhole(fs, en("datos.dat"), bytes("nuevo"));
  EXPECT_EQ(leer("datos.dat"), "nuevo");
  EXPECT_EQ(nombres(), (std::vector<std::string>{".", "..", "datos.dat"}));
}

TEST_F(PosixFiles, ReplaceIntoAMissingFolderFailsCleanly) {
  EXPECT_THROW(host::replaceWhole(fs, en("no/datos.dat"), bytes("x")), ErrorArchivo);
  EXPECT_EQ(fs.type(en("no")), host::EntryType::None);
}

TEST_F(PosixFiles, AHardLinkKeepsTheBytesUnderASecondName) {
  poner("a", "dañado");
  EXPECT_EQ(fs.keepAs(en("a"), en("b")), host::KeepResult::Kept);
  EXPECT_EQ(leer("b"), "dañado");
  EXPECT_EQ(fs.keepAs(en("a"), en("b")), host::KeepResult::Taken);
  EXPECT_EQ(fs.keepAs(en("nada"), en("c")), host::KeepResult::NoSource);
  EXPECT_EQ(fs.type(en("c")), host::EntryType::None);
}

TEST_F(PosixFiles, WithoutHardLinksTheCopyIsByteForByteAndExclusive) {
  std::string grande(200000, '\0');
  for (std::size_t i = 0; i < grande.size(); ++i) grande[i] = static_cast<char>(i * 7 % 251);
  poner("a", grande);
  EXPECT_EQ(platform::copyFile(en("a"), en("b")), host::KeepResult::Kept);
  EXPECT_EQ(leer("b"), grande);
  EXPECT_EQ(platform::copyFile(en("a"), en("b")), host::KeepResult::Taken);
  // A link planted at the copy's name is not written through.
  poner("fuera", "ajeno");
  ::symlink(en("fuera").c_str(), en("c").c_str());
  EXPECT_EQ(platform::copyFile(en("a"), en("c")), host::KeepResult::Taken);
  EXPECT_EQ(leer("fuera"), "ajeno");
  EXPECT_EQ(platform::copyFile(en("nada"), en("d")), host::KeepResult::NoSource);
  ::mkfifo(en("fifo").c_str(), 0600);
  EXPECT_THROW(platform::copyFile(en("fifo"), en("e")), ErrorArchivo);
  EXPECT_EQ(fs.type(en("d")), host::EntryType::None);
  EXPECT_EQ(fs.type(en("e")), host::EntryType::None);
}

}  // namespace
}  // namespace juegoquiz
