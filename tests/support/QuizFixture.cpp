#include "tests/support/QuizFixture.h"

#include <stdlib.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "game/achievements/Logros.h"
#include "game/achievements/RegistroLogros.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/progress/CamposPorPregunta.h"
#include "game/progress/Compuertas.h"
#include "game/progress/Pantallas.h"
#include "game/progress/RegistroComponentes.h"
#include "tests/support/SceneBuilder.h"

namespace testing_support {

using juegoquiz::kPreguntas;
using juegoquiz::nombrePorPregunta;
using Campos = std::vector<std::pair<std::string, decltype(host::FieldDoc::value)>>;

void registrarClasesDelQuiz(host::Registry& registry) {
  juegoquiz::registrarProgreso(registry);
  juegoquiz::registrarLogros(registry);
  registry.add(host::ClassBuilder<juegoquiz::CargarYGuardar>("CargarYGuardar").build());
  registry.add(host::ClassBuilder<MiniJuegoDoble>("MiniJuegoDoble")
                   .method("ResetearVecesTocado", &MiniJuegoDoble::ResetearVecesTocado)
                   .build());
}

namespace {

// Every scene field of the controller names the object of the same name.
Campos camposDelControlador(const host::ComponentClass& clase) {
  Campos campos;
  for (const host::FieldDef& f : clase.fields) campos.emplace_back(f.name, f.name);
  return campos;
}

Obj oculto(std::string nombre) {
  return std::move(Obj(std::move(nombre)).hidden());
}

// A band screen holding the tiles of its 25 questions: tile, tick, cross, and the detailed
// screen with its two covers.
Obj pantallaDeBanda(std::string nombre, int banda) {
  Obj pantalla = oculto(std::move(nombre));
  for (int n = juegoquiz::primeraDeBanda(banda); n < juegoquiz::primeraDeBanda(banda + 1); ++n) {
    pantalla.children(
        {Obj(nombrePorPregunta("Pregunta", n, ""))
             .children({oculto(nombrePorPregunta("Pregunta", n, "PalomaCorrecto")),
                        oculto(nombrePorPregunta("Pregunta", n, "PalomaIncorrecto"))}),
         oculto(nombrePorPregunta("Pregunta", n, "Detallada"))
             .children({oculto(nombrePorPregunta("Pantalla", n, "BloqueadaCorrecto")),
                        oculto(nombrePorPregunta("Pantalla", n, "BloqueadaIncorrecto"))})});
  }
  return pantalla;
}

}  // namespace

host::SceneDoc escenaDelQuiz(const host::Registry& registry) {
  const host::ComponentClass* controlador = registry.find("GameManager");
  const host::ComponentClass* guardado = registry.find("CargarYGuardar");
  const host::ComponentClass* panel = registry.find("LogrosScript");
  const host::ComponentClass* minijuego = registry.find("MiniJuegoDoble");
  if (!controlador || !guardado || !panel || !minijuego)
    throw std::logic_error("escenaDelQuiz needs registrarClasesDelQuiz first");

  Obj canvas("Canvas");
  canvas.children({Obj("EstrellasGanadasText").label(std::string(kEtiquetaSinEscribir)),
                   Obj("EstrellasPerdidasText").label(std::string(kEtiquetaSinEscribir))});
  canvas.children({Obj("MenuPrincipal")});
  Obj selector = oculto("SelectorDeDificultad");
  for (const juegoquiz::Compuerta& c : juegoquiz::kCompuertas)
    selector.children({oculto(std::string(c.abierta.nombre)), Obj(std::string(c.cerrada.nombre))});
  canvas.children({selector});
  // The five band screens, in the order of the screens table (after menu and selector).
  for (int banda = 0; banda < juegoquiz::kBandas; ++banda)
    canvas.children({pantallaDeBanda(
        std::string(juegoquiz::kPantallas[static_cast<std::size_t>(2 + banda)].nombre), banda)});
  canvas.children({oculto("CanvasMiniJuego").component(minijuego),
                   oculto("PanelNoHayEstrellasParaRecuperar"), oculto("PanelFaltanEstrellas"),
                   oculto("PanelJuegoCompletado")});

  Campos camposDelPanel;
  Obj panelLogros("PanelLogros");
  for (const juegoquiz::Logro& l : juegoquiz::kLogros) {
    for (const juegoquiz::Campo& campo : {l.aviso, l.icono})
      panelLogros.children({oculto(std::string(campo.nombre))});
    panelLogros.children({Obj(std::string(l.bloqueado.nombre))});
    for (const juegoquiz::Campo& campo : {l.aviso, l.icono, l.bloqueado})
      camposDelPanel.emplace_back(std::string(campo.nombre), std::string(campo.nombre));
  }
  panelLogros.component(panel, std::move(camposDelPanel));

  Obj gameManager("GameManager");
  gameManager.component(controlador, camposDelControlador(*controlador)).component(guardado);

  return scene(std::string(juegoquiz::kEscenaJuego), {gameManager, canvas, panelLogros});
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
  return juegoquiz::CargarYGuardar::guardados;
}

QuizTest::QuizTest() {
  registrarClasesDelQuiz(registry);
  escena = escenaDelQuiz(registry);
  services.dataFolder.folder = carpeta.ruta().string();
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
  host->loadScene(juegoquiz::kEscenaJuego);
  frames(1);
}

void QuizTest::recargarCon(const std::function<void(juegoquiz::RegistroProgreso&)>& cambiar) {
  if (!host) arrancar();
  cambiar(juegoquiz::registro());
  host->loadScene(juegoquiz::kEscenaJuego);  // outside a frame: at once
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
