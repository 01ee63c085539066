// A game on a folder it could not lock loads the player's progress but writes nothing there.
#include "app/platform/ReadOnlyFileSystem.h"

#include <gtest/gtest.h>

#include "app/platform/files/PosixFileSystem.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Errores.h"
#include "game/progress/RegistroProgreso.h"
#include "host/RecordingServices.h"
#include "tests/persistence/ScratchFiles.h"

namespace juegoquiz {
namespace {

TEST(ReadOnlyFiles, ProgressLoadsButNoSaveReachesTheFolder) {
  prueba::ScratchFiles carpeta("read-only");
  const std::string ruta = carpeta.en("datos.dat");
  reiniciarProceso();
  registro().EstrellasGanadas = 7;
  CargarYGuardar::guardarEn(ruta, platform::posixFileSystem(), nullptr);
  const std::string guardado = carpeta.leer("datos.dat");

  reiniciarProceso();
  platform::ReadOnlyFileSystem soloLectura(platform::posixFileSystem(),
                                           "juegoquiz.lock is a symbolic link");
  host::RecordingLog log;
  CargarYGuardar::cargarDesde(ruta, soloLectura, &log);
  EXPECT_EQ(registro().EstrellasGanadas, 7);

  registro().EstrellasGanadas = 8;
  try {
    CargarYGuardar::guardarEn(ruta, soloLectura, &log);
    ADD_FAILURE() << "the save went through";
  } catch (const host::FileError& e) {
    EXPECT_NE(std::string(e.what()).find("saving is off: juegoquiz.lock is a symbolic link"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(carpeta.leer("datos.dat"), guardado);
  std::vector<std::string> nombres = platform::posixFileSystem().list(carpeta.ruta());
  std::erase_if(nombres, [](const std::string& n) { return n == "." || n == ".."; });
  EXPECT_EQ(nombres, std::vector<std::string>{"datos.dat"});
  reiniciarProceso();
}

}  // namespace
}  // namespace juegoquiz
