#include "tests/support/QuizScene.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/platform/files/PosixFileSystem.h"
#include "game/TablasDelJuego.h"
#include "game/achievements/LogrosScript.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/progress/CamposPorPregunta.h"
#include "game/progress/GameManager.h"
#include "host/SceneLoader.h"

namespace testing_support {

using juegoquiz::kPreguntas;
using juegoquiz::nombrePorPregunta;

void declararClasesDelQuiz(host::Registry& registry) {
  registry.add(juegoquiz::GameManager::tabla());
  registry.add(juegoquiz::LogrosScript::tabla());
  registry.add(juegoquiz::CargarYGuardar::tabla());
  registry.add(host::ClassBuilder<MiniJuegoDoble>("MiniJuegoDoble")
                   .method("ResetearVecesTocado", &MiniJuegoDoble::ResetearVecesTocado)
                   .build());
}

namespace {

const char* const kArchivoEscena = JUEGOQUIZ_TEST_DATA "/progress/scenes/quiz.json";

nlohmann::json objeto(std::string nombre, std::string padre, bool mostrado) {
  nlohmann::json o{{"name", std::move(nombre)}, {"parent", std::move(padre)}};
  if (!mostrado) o["shown"] = false;
  return o;
}

}  // namespace

nlohmann::json escenaDelQuizComoJson() {
  std::ifstream in(kArchivoEscena);
  if (!in) throw std::runtime_error(std::string("cannot read ") + kArchivoEscena);
  nlohmann::json escena = nlohmann::json::parse(in);
  nlohmann::json& objetos = escena.at("objects");
  nlohmann::json* campos = nullptr;
  for (nlohmann::json& o : objetos)
    if (o.at("name") == "GameManager") campos = &o.at("components").at(0).at("fields");
  if (!campos) throw std::runtime_error("the quiz scene has no GameManager");

  // Each question's tile (tick and cross) and its detailed screen (the two covers) on the
  // screen of its band; the controller names all six.
  for (int n = 1; n <= kPreguntas; ++n) {
    const std::string pantalla(
        juegoquiz::kDificultades[static_cast<std::size_t>(juegoquiz::bandaDe(n))].pantalla);
    const std::string tarjeta = nombrePorPregunta(juegoquiz::kTarjeta, n);
    const std::string detallada = nombrePorPregunta(juegoquiz::kDetallada, n);
    objetos.push_back(objeto(tarjeta, pantalla, true));
    objetos.push_back(objeto(nombrePorPregunta(juegoquiz::kPalomaCorrecto, n), tarjeta, false));
    objetos.push_back(objeto(nombrePorPregunta(juegoquiz::kPalomaIncorrecto, n), tarjeta, false));
    objetos.push_back(objeto(detallada, pantalla, false));
    objetos.push_back(
        objeto(nombrePorPregunta(juegoquiz::kBloqueadaCorrecto, n), detallada, false));
    objetos.push_back(
        objeto(nombrePorPregunta(juegoquiz::kBloqueadaIncorrecto, n), detallada, false));
    for (const juegoquiz::CampoPorPregunta& campo : juegoquiz::kCamposPorPregunta) {
      const std::string nombre = nombrePorPregunta(campo.nombre, n);
      (*campos)[nombre] = nombre;
    }
  }
  return escena;
}

host::SceneDoc escenaDelQuiz(const host::Registry& registry) {
  return host::parseScene(escenaDelQuizComoJson().dump(), kArchivoEscena, registry);
}

host::Registry& clasesDelQuiz() {
  static host::Registry registry;
  static const bool declaradas = (declararClasesDelQuiz(registry), true);
  (void)declaradas;
  return registry;
}

const host::SceneDoc& escenaDelQuizLeida() {
  static const host::SceneDoc escena = escenaDelQuiz(clasesDelQuiz());
  return escena;
}

CarpetaTemporal::CarpetaTemporal() {
  std::string plantilla = (std::filesystem::temp_directory_path() / "juegoquiz-XXXXXX").string();
  if (!mkdtemp(plantilla.data())) throw std::runtime_error("cannot make a temporary folder");
  ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal() {
  std::error_code ignorado;
  std::filesystem::remove_all(ruta_, ignorado);
}

int guardadosDelProceso() {
  return static_cast<int>(juegoquiz::CargarYGuardar::guardadosCompletados());
}

EscenaCargada::EscenaCargada() {
  juegoquiz::reiniciarProceso();
  services.dataFolder.folder = carpeta.ruta().string();
  services.files = &platform::posixFileSystem();
  host = std::make_unique<host::Host>(clasesDelQuiz(), services.services());
  host->addScene(escenaDelQuizLeida());
  host->loadScene(juegoquiz::kNombreEscena);
  host->runFrame(1.0 / 60);
}

EscenaCargada::~EscenaCargada() {
  host.reset();
  juegoquiz::reiniciarProceso();
}

}  // namespace testing_support
