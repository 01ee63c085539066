// The save component inside the host: what creation does on the first scene load of a process
// and on every later one, how a failed load reaches the host's log, and that the scene can
// call Cargar but not Guardar.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>

#include "app/platform/files/PosixFileSystem.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "game/progress/GameManager.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/ScratchFiles.h"
#include "tests/support/FakeFileSystem.h"
#include "tests/support/SceneBuilder.h"

namespace juegoquiz {
namespace {

using testing_support::Obj;
using testing_support::Step;

const std::string kRuta = "/datos/datos.dat";

class SaveComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    reiniciarProceso();
    services.files = &fs;
    registry.add(CargarYGuardar::tabla());
    services.dataFolder.folder = "/datos";
  }
  void TearDown() override {
    host.reset();
    reiniciarProceso();
  }

  // The first call loads the scene into a new host; later calls reload it.
  void cargarEscena() { cargarEscena(services.services()); }
  void cargarEscena(const host::Services& conEstos) {
    if (!host) {
      host = std::make_unique<host::Host>(registry, conEstos);
      host->addScene(testing_support::scene(
          "JuegoQuiz", {Obj("GameManager").component(registry.find("CargarYGuardar"))}));
    }
    host->loadScene("JuegoQuiz");
  }
  CargarYGuardar& componente() { return *host->find("GameManager")->component<CargarYGuardar>(); }
  int lecturas() const {
    int n = 0;
    for (const auto& paso : fs.journal) n += paso.rfind("read ", 0) == 0;
    return n;
  }
  bool registrado(const std::string& parte) const {
    for (const auto& l : services.log.lines)
      if (l.find(parte) != std::string::npos) return true;
    return false;
  }

  testing_support::FakeFileSystem fs;
  host::Registry registry;
  host::RecordingServices services;
  std::unique_ptr<host::Host> host;
};

TEST_F(SaveComponent, FirstCreationFormsThePathAndLoads) {
  fs.files[kRuta] = codificar(prueba::variado());
  cargarEscena();
  EXPECT_EQ(componente().ruta(), kRuta);
  EXPECT_EQ(DatosAGuardar(registro()), prueba::variado());
  EXPECT_FALSE(CargarYGuardar::cargaPendiente());
  EXPECT_TRUE(services.log.lines.empty());
}

TEST_F(SaveComponent, FirstCreationWithoutAFileMakesAFreshRecordAndNoFile) {
  cargarEscena();
  EXPECT_EQ(DatosAGuardar(registro()), DatosAGuardar::nuevaPartida());
  EXPECT_TRUE(fs.files.empty());
  EXPECT_FALSE(CargarYGuardar::cargaPendiente());
}

TEST_F(SaveComponent, TheDataFolderIsJoinedWithoutASecondSeparator) {
  services.dataFolder.folder = "/home/j/.local/share/juegoquiz";
  cargarEscena();
  EXPECT_EQ(componente().ruta(), "/home/j/.local/share/juegoquiz/datos.dat");
}

TEST_F(SaveComponent, ALaterCreationNeverReadsTheFileEvenIfItChanged) {
  fs.files[kRuta] = codificar(prueba::conSieteCorrecta());
  cargarEscena();
  ASSERT_EQ(lecturas(), 1);
  fs.files[kRuta] = codificar(prueba::todoCompleto());
  registro().EstrellasPerdidas = 3;  // play since the load
  services.dataFolder.folder = "/otra";

  cargarEscena();
  EXPECT_EQ(lecturas(), 1);
  EXPECT_EQ(registro().EstrellasPerdidas, 3);
  EXPECT_EQ(registro().codigo(7), std::optional<std::string>("co"));
  EXPECT_EQ(componente().ruta(), "/otra/datos.dat");  // the path is formed again all the same
}

TEST_F(SaveComponent, AFailedLoadGoesToTheLogAndTheNextCreationTriesAgain) {
  fs.files[kRuta] = {0x00, 0x01, 0x00};
  cargarEscena();
  EXPECT_TRUE(registrado("GameManager/CargarYGuardar.creation: offset"));
  EXPECT_EQ(DatosAGuardar(registro()), DatosAGuardar());
  EXPECT_TRUE(CargarYGuardar::cargaPendiente());

  fs.files[kRuta] = codificar(prueba::todoCompleto());
  cargarEscena();
  EXPECT_EQ(lecturas(), 2);
  EXPECT_EQ(DatosAGuardar(registro()), prueba::todoCompleto());
  EXPECT_FALSE(CargarYGuardar::cargaPendiente());

  cargarEscena();
  EXPECT_EQ(lecturas(), 2);
}

TEST_F(SaveComponent, AnUnreadableFileIsLoggedAsHoldingSavesBack) {
  fs.files[kRuta] = codificar(prueba::todoCompleto());
  fs.failOnce(Step::Read, "Permission denied");
  cargarEscena();
  EXPECT_TRUE(registrado("Permission denied"));
  EXPECT_TRUE(registrado("held back"));
  EXPECT_TRUE(CargarYGuardar::guardadosRetenidos());

  cargarEscena();
  EXPECT_FALSE(CargarYGuardar::guardadosRetenidos());
  EXPECT_EQ(DatosAGuardar(registro()), prueba::todoCompleto());
}

TEST_F(SaveComponent, TheSceneCanCallCargarButNotGuardar) {
  const host::ComponentClass* clase = registry.find("CargarYGuardar");
  ASSERT_NE(clase, nullptr);
  EXPECT_NE(clase->method("Cargar"), nullptr);
  EXPECT_EQ(clase->method("Guardar"), nullptr);

  cargarEscena();
  fs.files[kRuta] = codificar(prueba::conSieteCorrecta());
  host->call(*host->find("GameManager"), "CargarYGuardar", "Cargar", std::nullopt);
  host->runFrame(1.0 / 60);
  EXPECT_EQ(DatosAGuardar(registro()), prueba::conSieteCorrecta());
}

// A host may run without a file system or a data folder (a tool, a test, a platform that has
// none): the load and the save then fail as a file fault does, in the log and ending the
// operation, and nothing is read, written or changed.
TEST_F(SaveComponent, AHostWithoutAFileSystemOrADataFolderFailsLoadAndSaveInTheLog) {
  struct Caso {
    const char* nombre;
    bool conArchivos;
    bool conCarpeta;
    const char* motivo;
  };
  for (const Caso& c : {Caso{"no file system", false, true, "the host has no file system"},
                        Caso{"no data folder", true, false, "the host has no data folder"}}) {
    SCOPED_TRACE(c.nombre);
    host.reset();
    reiniciarProceso();
    services.log.lines.clear();
    fs.files[kRuta] = codificar(prueba::todoCompleto());
    host::Services conEstos = services.services();
    if (!c.conArchivos) conEstos.files = nullptr;
    if (!c.conCarpeta) conEstos.dataFolder = nullptr;

    cargarEscena(conEstos);
    EXPECT_TRUE(registrado(std::string("GameManager/CargarYGuardar.creation: ") + c.motivo));
    EXPECT_TRUE(CargarYGuardar::cargaPendiente());
    EXPECT_EQ(DatosAGuardar(registro()), DatosAGuardar());

    registro().EstrellasGanadas = 3;
    GameManager controlador;
    EXPECT_THROW(componente().Guardar(controlador), host::Failure);
    EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 0);
    EXPECT_EQ(fs.files.at(kRuta), codificar(prueba::todoCompleto()));
    EXPECT_EQ(lecturas(), 0);
  }
}

TEST_F(SaveComponent, SavesAndLoadsOnRealFilesAcrossProcesses) {
  services.files = &platform::posixFileSystem();
  const prueba::ScratchFiles scratch("component");
  const std::string carpeta = scratch.ruta();
  services.dataFolder.folder = carpeta;

  cargarEscena();
  EXPECT_FALSE(std::filesystem::exists(carpeta + "/datos.dat"));
  registro().EstrellasGanadas = 1;
  registro().codigo(7) = "co";
  CargarYGuardar::guardarEn(componente().ruta(), platform::posixFileSystem(), nullptr);
  const DatosAGuardar guardado(registro());

  host.reset();
  reiniciarProceso();
  cargarEscena();
  EXPECT_EQ(DatosAGuardar(registro()), guardado);
  EXPECT_EQ(std::filesystem::file_size(carpeta + "/datos.dat"), 4830u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace juegoquiz
