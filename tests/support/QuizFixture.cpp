#include "tests/support/QuizFixture.h"

#include <stdexcept>
#include <utility>

#include "app/platform/files/PosixFileSystem.h"
#include "game/TablasDelJuego.h"
#include "game/progress/RegistroComoJson.h"

namespace testing_support {

nlohmann::ordered_json registroJson() {
  return nlohmann::ordered_json::parse(juegoquiz::registroComoJson());
}

QuizTest::QuizTest() : registry(clasesDelQuiz()), escena(escenaDelQuizLeida()) {
  services.dataFolder.folder = carpeta.ruta().string();
  services.files = &platform::posixFileSystem();
}

QuizTest::~QuizTest() {
  host.reset();
  juegoquiz::reiniciarProceso();
}

void QuizTest::arrancar() {
  host.reset();
  guardadosAntes_ += guardadosDelProceso() - base_;
  juegoquiz::reiniciarProceso();
  base_ = guardadosDelProceso();
  host = std::make_unique<host::Host>(registry, services.services());
  host->addScene(escena);
  host->loadScene(juegoquiz::kNombreEscena);
  frames(1);
}

void QuizTest::recargarCon(const std::function<void(juegoquiz::RegistroProgreso&)>& cambiar) {
  if (!host) arrancar();
  cambiar(juegoquiz::registro());
  host->loadScene(juegoquiz::kNombreEscena);  // outside a frame: at once
  frames(1);
}

void QuizTest::frames(int n) {
  for (int i = 0; i < n; ++i) host->runFrame(1.0 / 60);
}

void QuizTest::llamar(std::string_view operacion, std::optional<std::string> argumento) {
  host->call(objeto("GameManager"), "GameManager", operacion, std::move(argumento));
  frames(1);
}

void QuizTest::llamarLogros(std::string_view operacion) {
  host->call(objeto("PanelLogros"), "LogrosScript", operacion, std::nullopt);
  frames(1);
}

host::SceneObject& QuizTest::objeto(std::string_view nombre) const {
  host::SceneObject* o = host->find(nombre);
  if (!o) throw std::runtime_error("no object " + std::string(nombre));
  return *o;
}

std::string QuizTest::texto(std::string_view etiqueta) const {
  const host::Label* label = objeto(etiqueta).label();
  if (!label) throw std::runtime_error(std::string(etiqueta) + " has no label");
  return label->text;
}

std::map<std::string, bool> QuizTest::activos() const {
  std::map<std::string, bool> estado;
  host->forEach([&](host::SceneObject& o) { estado[o.name()] = o.shownSelf(); });
  return estado;
}

std::string QuizTest::diferencias(const nlohmann::ordered_json& antes,
                                  const nlohmann::ordered_json& despues) {
  return nlohmann::ordered_json::diff(antes, despues).dump();
}

std::set<std::string> QuizTest::cambiados(const std::map<std::string, bool>& antes,
                                          const std::map<std::string, bool>& despues) {
  std::set<std::string> nombres;
  for (const auto& [nombre, activo] : despues) {
    auto it = antes.find(nombre);
    if (it == antes.end() || it->second != activo) nombres.insert(nombre);
  }
  for (const auto& [nombre, activo] : antes)
    if (!despues.count(nombre)) nombres.insert(nombre);
  return nombres;
}

juegoquiz::GameManager& QuizTest::gm() const {
  auto* c = objeto("GameManager").component<juegoquiz::GameManager>();
  if (!c) throw std::runtime_error("no GameManager component");
  return *c;
}

juegoquiz::LogrosScript& QuizTest::logros() const {
  auto* c = objeto("PanelLogros").component<juegoquiz::LogrosScript>();
  if (!c) throw std::runtime_error("no LogrosScript component");
  return *c;
}

}  // namespace testing_support
