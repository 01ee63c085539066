// GameManager, section by section: start-up, screen memory, answers, the board, difficulty
// gates, lost stars, the whole game, achievements, and the class's table for the scene.
#include "game/progress/GameManager.h"

#include <charconv>
#include <string>

#include "game/Ajustes.h"
#include "game/achievements/LogrosScript.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/progress/CamposPorPregunta.h"
#include "game/progress/CodigoRespuesta.h"
#include "game/progress/Compuertas.h"
#include "game/progress/Pantallas.h"
#include "game/progress/RegistroProgreso.h"
#include "game/progress/TiposDeRespuesta.h"
#include "host/Failure.h"
#include "host/Host.h"

namespace juegoquiz {

namespace {

// Writes a star counter into its label in decimal. The digits go through a stack buffer, so
// only the label's own text may grow.
void escribirContador(const host::LabelRef& etiqueta, std::int32_t valor) {
  char digitos[12];  // "-2147483648" and room to spare
  const auto fin = std::to_chars(digitos, digitos + sizeof digitos, valor).ptr;
  etiqueta.setText(std::string_view(digitos, static_cast<std::size_t>(fin - digitos)));
}

}  // namespace

// ---- Start-up ----

GameManager::~GameManager() {
  // Between a reload and the next start-up the record must not name a destroyed controller;
  // the achievements panel skips its check while there is none.
  if (registro().gameManager == this) registro().gameManager = nullptr;
}

void GameManager::onStart() {
  if (host::FrameRate* frecuencia = host().services().frameRate)
    frecuencia->setTarget(kFotogramasPorSegundo);
  // The save component lives on this same object; start-up looks for it nowhere else.
  cargarYGuardar = object().component<CargarYGuardar>();
  registro().gameManager = this;
  // The panel flags first: the achievements check of this load's first frame relies on them.
  CargarLogros();
  VerificadorAlCargarPartida();
  ReactivarCanvasAnterior();
  VerificarDificultadDesbloqueada();
}

// Every save goes through here, so that a controller whose object lacks the save component
// fails the operation instead of losing the change silently.
void GameManager::guardar() {
  if (!cargarYGuardar)
    throw host::Failure("GameManager has no CargarYGuardar on its object: nothing saved");
  cargarYGuardar->Guardar(*this);
}

// ---- Screen memory ----
// A reload by VerificarCanvasActivo comes back to the screens that were open. The flags live
// in the record because the controller that notes them does not survive the reload; the next
// controller's start-up consumes them.

void GameManager::VerificarCanvasActivo() {
  auto& notadas = registro().pantallasActivas;
  // A screen under a hidden parent is not on view, so it is not noted; a flag already set
  // stays set.
  for (std::size_t i = 0; i < kPantallas.size(); ++i)
    if ((this->*kPantallas[i].objeto).shownInHierarchy()) notadas[i] = true;
  host().loadScene(kNombreEscena);
}

void GameManager::ReactivarCanvasAnterior() {
  auto& notadas = registro().pantallasActivas;
  // Each noted screen in turn is left alone on view, so with several noted the last one in
  // table order wins. With none noted the screens keep what the scene data gives them.
  for (std::size_t i = 0; i < kPantallas.size(); ++i) {
    if (!notadas[i]) continue;
    for (std::size_t j = 0; j < kPantallas.size(); ++j)
      (this->*kPantallas[j].objeto).setShown(j == i);
  }
  notadas.fill(false);
}

bool GameManager::PantallaNotada(std::size_t orden) {
  return registro().pantallasActivas.at(orden);
}

// ---- Answers ----
// Every valid code counts, even for a question already answered: what stops a second answer is
// the cover shown here, not a test of the recorded code.

void GameManager::Respuesta(std::optional<std::string_view> TipoDeRespuesta) {
  if (!TipoDeRespuesta) return;
  const std::optional<CodigoRespuesta> codigo = leerCodigoRespuesta(*TipoDeRespuesta);
  if (!codigo) return;  // not one of the 250 codes: ignored, nothing saved

  const auto& tipo = codigo->correcta ? kCorrecta : kIncorrecta;
  const auto i = static_cast<std::size_t>(codigo->numero - 1);
  RegistroProgreso& r = registro();
  std::int32_t& contador = r.*tipo.contador;
  ++contador;
  escribirContador(this->*tipo.etiqueta, contador);
  (this->*tipo.marca)[i].setShown(true);
  (this->*tipo.cubierta)[i].setShown(true);
  r.codigo(codigo->numero) = std::string(tipo.codigo);
  guardar();
}

// ---- The board ----
// A fresh scene has every mark and cover hidden, so start-up shows again what the record says
// was answered. The labels show the counters as recorded, not a count of the codes: the two
// may disagree (the hidden full unlock, a repeated answer).

void GameManager::VerificadorAlCargarPartida() {
  const RegistroProgreso& r = registro();
  std::array<bool, kTiposDeRespuesta.size()> alguno{};
  for (int n = 1; n <= kPreguntas; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    for (std::size_t t = 0; t < kTiposDeRespuesta.size(); ++t) {
      const TipoDeRespuesta& tipo = kTiposDeRespuesta[t];
      if (!tieneCodigo(r.codigo(n), tipo)) continue;
      alguno[t] = true;
      (this->*tipo.marca)[i].setShown(true);
      (this->*tipo.cubierta)[i].setShown(true);
    }
  }
  // Written once after the pass rather than per question: the same text either way, and a
  // label no code asks for keeps the text of the scene data.
  for (std::size_t t = 0; t < kTiposDeRespuesta.size(); ++t)
    if (alguno[t])
      escribirContador(this->*kTiposDeRespuesta[t].etiqueta, r.*kTiposDeRespuesta[t].contador);
}

// ---- Difficulty gates ----
// Whether a band is open is decided from the stars earned at each request; nothing records
// it. The marks follow the stars only when VerificarDificultadDesbloqueada runs, which
// start-up does once per load.

void GameManager::pedirBanda(const Compuerta& compuerta) {
  if (registro().EstrellasGanadas >= compuerta.banda.estrellas) {
    (this->*compuerta.pantalla).setShown(true);
    SelectorDeDificultad.setShown(true);
  } else {
    PanelFaltanEstrellas.setShown(true);
  }
}

void GameManager::VerificarDificultadDesbloqueada() {
  const std::int32_t estrellas = registro().EstrellasGanadas;
  for (const Compuerta& c : kCompuertas) {
    const bool abierta = estrellas >= c.banda.estrellas;
    (this->*c.abierta).setShown(abierta);
    (this->*c.cerrada).setShown(!abierta);
  }
  if (estrellas < kEstrellasJuegoCompletado) return;
  // The panel greets the first check of a load; any later check of the same load puts it away.
  if (seMostroPanelJuegoCompletado) {
    PanelJuegoCompletado.setShown(false);
    return;
  }
  PanelJuegoCompletado.setShown(true);
  seMostroPanelJuegoCompletado = true;
}

void GameManager::DestruirPantallaJuegoCompletado() {
  host().remove(PanelJuegoCompletado);
}

void GameManager::DesbloquearTodasLasEstrellas() {
  // The count lives in this controller, so activations before a reload are forgotten. Not
  // saved here: the new count reaches the file with the next save.
  if (++contadorDesbloquearTodo != kActivacionesDesbloqueo) return;
  registro().EstrellasGanadas = kEstrellasJuegoCompletado;
  host().loadScene(kNombreEscena);
}

// ---- Lost stars ----
// The minigame opens only when a star is lost; closing it completed sends
// "ActivaBoolRestablecer" back, which forgives every wrong answer at once so those questions
// can be answered anew. Right answers and earned stars are never touched.

void GameManager::IniciarMinijuego() {
  hayEstrellasPerdidas = registro().EstrellasPerdidas > 0;
  if (hayEstrellasPerdidas) {
    CanvasMiniJuego.setShown(true);
    // Shown again while already open restarts the tap count as well.
    sendMessage(CanvasMiniJuego, "ResetearVecesTocado");
  } else {
    PanelNoHayEstrellasParaRecuperar.setShown(true);
  }
}

void GameManager::ActivaBoolRestablecer() {
  RestablecerEstrellasPerdidas();
  // Zero whatever the number of codes cleared: the counter and the codes may disagree.
  registro().EstrellasPerdidas = 0;
  escribirContador(EstrellasPerdidasText, registro().EstrellasPerdidas);
  guardar();
}

void GameManager::RestablecerEstrellasPerdidas() {
  RegistroProgreso& r = registro();
  for (int n = 1; n <= kPreguntas; ++n) {
    CodigoResultado& codigo = r.codigo(n);
    if (!tieneCodigo(codigo, kIncorrecta)) continue;
    const auto i = static_cast<std::size_t>(n - 1);
    (this->*kIncorrecta.marca)[i].setShown(false);
    (this->*kIncorrecta.cubierta)[i].setShown(false);
    codigo = std::string();
  }
}

// ---- The whole game ----

void GameManager::BorrarPartida() {
  RegistroProgreso& r = registro();
  r.EstrellasGanadas = 0;
  r.EstrellasPerdidas = 0;
  for (CodigoResultado& codigo : r.CorrectaIncorrecta) codigo = std::string();
  r.Logros.fill(false);
  // Saved before the reload so that file and memory agree when the new scene starts; a save
  // that fails ends the operation here and the scene stays as it is.
  guardar();
  host().loadScene(kNombreEscena);
}

void GameManager::GuardadoManual() {
  guardar();
}

void GameManager::AbrirUrl() {
  if (host::UrlOpener* urls = host().services().urls) urls->open(kUrlPrivacidad);
}

// ---- Achievements ----
// The controller owns the record flags and their save; the panel only decides what is due.

void GameManager::LogrosDesbloqueados(std::optional<std::string_view> Logro) {
  RegistroProgreso& r = registro();
  for (std::size_t i = 0; i < kLogros.size(); ++i)
    if (Logro && *Logro == kLogros[i].clave) r.Logros[i] = true;
  // Saved even when no key matched: the message itself asks for a save.
  guardar();
}

void GameManager::CargarLogros() {
  host::SceneObject* panel = PanelLogros.get();
  LogrosScript* logros = panel ? panel->component<LogrosScript>() : nullptr;
  if (!logros) return;
  const RegistroProgreso& r = registro();
  logros->Completados = r.Logros;
}

// ---- The class's table ----

host::ComponentClass GameManager::tabla() {
  using GM = GameManager;
  host::ClassBuilder<GM> clase("GameManager");

  // The labels and the per-question objects are what every answer and every start-up
  // touch: a scene without one of them must fail to load, naming it, not play half-drawn.
  clase.field("EstrellasGanadasText", &GM::EstrellasGanadasText).required();
  clase.field("EstrellasPerdidasText", &GM::EstrellasPerdidasText).required();
  clase.field("CanvasMiniJuego", &GM::CanvasMiniJuego);
  clase.field("PanelLogros", &GM::PanelLogros);
  clase.field("PanelNoHayEstrellasParaRecuperar", &GM::PanelNoHayEstrellasParaRecuperar);
  for (const Pantalla& p : kPantallas) clase.field(std::string(p.pantalla.nombre), p.objeto);
  clase.field("PanelFaltanEstrellas", &GM::PanelFaltanEstrellas);
  clase.field("PanelJuegoCompletado", &GM::PanelJuegoCompletado);
  for (const Compuerta& c : kCompuertas) {
    clase.field(std::string(c.banda.abierta), c.abierta);
    clase.field(std::string(c.banda.cerrada), c.cerrada);
  }
  clase.field("Canvas", &GM::Canvas);
  for (const CampoPorPregunta& campo : kCamposPorPregunta)
    for (int n = 1; n <= kPreguntas; ++n)
      clase
          .field(nombrePorPregunta(campo.nombre, n), campo.miembro, static_cast<std::size_t>(n - 1))
          .required();

  clase.method("VerificarCanvasActivo", &GM::VerificarCanvasActivo);
  clase.method("ReactivarCanvasAnterior", &GM::ReactivarCanvasAnterior);
  clase.method("Respuesta", &GM::Respuesta);
  clase.method("VerificadorAlCargarPartida", &GM::VerificadorAlCargarPartida);
  for (const Compuerta& c : kCompuertas)
    clase.method(std::string(c.banda.peticion), [&c](GM& gm) { gm.pedirBanda(c); });
  clase.method("VerificarDificultadDesbloqueada", &GM::VerificarDificultadDesbloqueada);
  clase.method("DestruirPantallaJuegoCompletado", &GM::DestruirPantallaJuegoCompletado);
  clase.method("DesbloquearTodasLasEstrellas", &GM::DesbloquearTodasLasEstrellas);
  clase.method("IniciarMinijuego", &GM::IniciarMinijuego);
  clase.method("ActivaBoolRestablecer", &GM::ActivaBoolRestablecer);
  clase.method("RestablecerEstrellasPerdidas", &GM::RestablecerEstrellasPerdidas);
  clase.method("BorrarPartida", &GM::BorrarPartida);
  clase.method("GuardadoManual", &GM::GuardadoManual);
  clase.method("AbrirUrl", &GM::AbrirUrl);
  clase.method("LogrosDesbloqueados", &GM::LogrosDesbloqueados);
  clase.method("CargarLogros", &GM::CargarLogros);
  return clase.build();
}

}  // namespace juegoquiz
