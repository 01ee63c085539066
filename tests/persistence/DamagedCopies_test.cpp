// A save file that does not decode starts a new game, but its bytes are the player's: the save
// that replaces it first keeps them as datos.dat.damaged-1 (earlier copies moved on, three at
// most), says so in the host log, and never replaces the file when the copy cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/CopiasDanadas.h"
#include "game/persistence/Disposicion.h"
#include "game/persistence/Errores.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/SaveFixture.h"
#include "tests/persistence/TestLog.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/QuizFixture.h"

namespace juegoquiz {
namespace {

using testing_support::Step;

using prueba::kRuta;

std::string copia(int n) {
  return rutaCopiaDanada(kRuta, n);
}

// A save as the game writes it with one bit turned over inside the class name, where it makes
// the file one the decoder refuses.
Bytes danado(int bit) {
  Bytes bytes = codificar(prueba::conSieteCorrecta());
  bytes[100 + static_cast<std::size_t>(bit / 8)] ^= static_cast<std::uint8_t>(1u << (bit % 8));
  return bytes;
}

class DamagedCopies : public prueba::SaveFixture {
 protected:
  // A new process starts on a damaged file and plays one answer.
  void arrancarSobre(const Bytes& bytes) {
    reiniciarProceso();
    fs.files.erase(kRuta);
    fs.files[kRuta] = bytes;
    EXPECT_THROW(cargar(), ErrorDecodificacion);
    registro().EstrellasGanadas = 1;
    registro().codigo(3) = "co";
  }
  int copias() const { return static_cast<int>(fs.withPrefix(kRuta + ".damaged-").size()); }
  int pasos(const std::string& inicio) const {
    return static_cast<int>(std::count_if(fs.journal.begin(), fs.journal.end(),
                                          [&](const auto& p) { return p.rfind(inicio, 0) == 0; }));
  }
};

TEST_F(DamagedCopies, TheFirstSaveKeepsTheBytesBeforeItReplacesThem) {
  arrancarSobre(danado(0));
  EXPECT_TRUE(CargarYGuardar::copiaDanadaPendiente());
  guardar();
  ASSERT_EQ(fs.files.count(copia(1)), 1u);
  EXPECT_EQ(fs.files.at(copia(1)), danado(0));
  EXPECT_EQ(fs.files.at(kRuta), codificar(DatosAGuardar(registro())));
  EXPECT_TRUE(log.contiene("did not load; kept it as \"" + copia(1) + "\""));
  // Kept and made durable before the new file can take the name.
  const auto enlace =
      std::find(fs.journal.begin(), fs.journal.end(), "link " + kRuta + " " + copia(1));
  const auto volcado = std::find(enlace, fs.journal.end(), "fsync folder /datos");
  const auto renombre = std::find_if(volcado, fs.journal.end(), [](const std::string& p) {
    return p.rfind("rename ", 0) == 0 && p.ends_with(" " + kRuta);
  });
  EXPECT_TRUE(enlace != fs.journal.end() && volcado != fs.journal.end() &&
              renombre != fs.journal.end());

  guardar();  // the copy is there: later saves make none
  EXPECT_EQ(pasos("link "), 1);
  EXPECT_EQ(copias(), 1);
  EXPECT_FALSE(CargarYGuardar::copiaDanadaPendiente());
}

TEST_F(DamagedCopies, TheNewestThreeAreKeptAndTheOldestGivesWay) {
  for (int vez = 0; vez < 5; ++vez) {
    SCOPED_TRACE(vez);
    arrancarSobre(danado(vez));
    guardar();
    EXPECT_EQ(copias(), std::min(vez + 1, kCopiasDanadas));
    for (int n = 1; n <= std::min(vez + 1, kCopiasDanadas); ++n)
      EXPECT_EQ(fs.files.at(copia(n)), danado(vez + 1 - n)) << "copy " << n;
  }
  EXPECT_EQ(fs.files.count(rutaCopiaDanada(kRuta, kCopiasDanadas + 1)), 0u);
}

TEST_F(DamagedCopies, ACopyThatCannotBeMadeKeepsTheFileAndIsTriedAgain) {
  struct Caso {
    const char* nombre;
    std::function<void()> estropear;
  };
  const Caso casos[] = {
      {"no space for the copy", [this] { fs.failOnce(Step::Keep, "No space left on device"); }},
      {"an earlier copy cannot move on",
       [this] {
         fs.files[copia(1)] = {'a'};
         fs.failOnce(Step::Rename, "Permission denied");
       }},
      {"the folder flush after the copy fails",
       [this] { fs.failOnce(Step::SyncFolder, "Input/output error"); }},
      {"the first copy's place is taken by what cannot be moved",
       [this] { fs.plant(copia(kCopiasDanadas), testing_support::NodeKind::Folder); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    fs.heal();
    fs.files.clear();
    arrancarSobre(danado(3));
    for (int n = 1; n < kCopiasDanadas; ++n) fs.files[copia(n)] = {static_cast<std::uint8_t>(n)};
    c.estropear();
    EXPECT_THROW(guardar(), ErrorArchivo);
    EXPECT_EQ(fs.files.at(kRuta), danado(3));
    EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 0);
    EXPECT_TRUE(CargarYGuardar::copiaDanadaPendiente());
    if (std::string(c.nombre).find("cannot be moved") != std::string::npos) continue;
    guardar();
    EXPECT_EQ(fs.files.at(copia(1)), danado(3));
    EXPECT_EQ(fs.files.at(kRuta), codificar(DatosAGuardar(registro())));
  }
}

TEST_F(DamagedCopies, NoCopyWhereNothingDamagedIsReplaced) {
  struct Caso {
    const char* nombre;
    std::function<void()> antes;
  };
  const Caso casos[] = {
      {"no file at the first load", [] {}},
      {"a file that loaded", [this] { fs.files[kRuta] = codificar(prueba::todoCompleto()); }},
      {"a damaged file gone before the save",
       [this] {
         fs.files[kRuta] = danado(1);
         EXPECT_THROW(cargar(), ErrorDecodificacion);
         fs.files.erase(kRuta);
       }},
      {"a damaged file that a later load read whole",
       [this] {
         fs.files[kRuta] = danado(1);
         EXPECT_THROW(cargar(), ErrorDecodificacion);
         fs.files[kRuta] = codificar(prueba::todoCompleto());
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    reiniciarProceso();
    fs.files.clear();
    log.lines.clear();
    c.antes();
    try {
      cargar();
    } catch (const host::Failure&) {
    }
    guardar();
    EXPECT_EQ(copias(), 0);
    EXPECT_FALSE(log.contiene("kept it as"));
    EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 1);
  }
}

// The whole game on real files: one flipped bit in a real save, a start, an answer.
class DamagedSaveFile : public testing_support::QuizTest {
 protected:
  Bytes leer(const std::filesystem::path& ruta) const {
    std::ifstream f(ruta, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
  }
  void escribir(const Bytes& bytes) const {
    std::ofstream(archivo(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path copiaEn(int n) const { return rutaCopiaDanada(archivo().string(), n); }
  int copias() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(carpeta.ruta()))
      n += e.path().filename().string().starts_with("datos.dat.damaged-");
    return n;
  }
  bool registrado(const std::string& parte) const {
    return std::any_of(services.log.lines.begin(), services.log.lines.end(),
                       [&](const std::string& l) { return l.find(parte) != std::string::npos; });
  }
};

TEST_F(DamagedSaveFile, AFlippedBitIsKeptBesideTheNewGame) {
  arrancar();
  llamar("Respuesta", "7co");
  std::vector<Bytes> danados;
  for (int vez = 0; vez < 4; ++vez) {
    SCOPED_TRACE(vez);
    Bytes bytes = leer(archivo());
    bytes[disposicion::kNombreClase + 3 + static_cast<std::size_t>(vez)] ^= 0x04;
    escribir(bytes);
    danados.push_back(bytes);

    arrancar();
    ASSERT_EQ(guardados(), 1 + vez);                        // the start saves nothing
    EXPECT_EQ(DatosAGuardar(registro()), DatosAGuardar());  // a new game
    EXPECT_TRUE(registrado("CargarYGuardar.creation: offset " +
                           std::to_string(disposicion::kNombreClase) + ": the root is not a"));
    llamar("Respuesta", std::to_string(8 + vez) + "co");
    ASSERT_EQ(guardados(), 2 + vez);

    EXPECT_EQ(leer(copiaEn(1)), bytes);
    EXPECT_TRUE(registrado("kept it as \"" + copiaEn(1).string() + "\""));
    EXPECT_EQ(copias(), std::min(vez + 1, kCopiasDanadas));
    EXPECT_EQ(leer(archivo()), codificar(DatosAGuardar(registro())));
  }
  // A fourth damaged start made no fourth copy: the oldest went, the newest three stayed.
  EXPECT_FALSE(std::filesystem::exists(copiaEn(4)));
  for (int n = 1; n <= kCopiasDanadas; ++n)
    EXPECT_EQ(leer(copiaEn(n)), danados[danados.size() - static_cast<std::size_t>(n)]) << n;
}

}  // namespace
}  // namespace juegoquiz
