// GameManager: the quiz's controller, one instance per load of the scene JuegoQuiz. It binds
// the process-wide progress record (RegistroProgreso.h), which outlives every reload, to the
// objects of the scene now loaded: start-up redraws the board from the record, the scene's
// controls call the public operations, and every change that must last is saved through the
// save component on the same object.
//
// Scene-settable fields keep the names the scene data uses; the per-question ones are arrays
// indexed by question number - 1, named through nombrePorPregunta (CamposPorPregunta.h).
// Small fixed sets (screens, band gates, answer kinds, achievements) live in one table each,
// their names in game/TablasDelJuego.h. The class's own table for the scene, tabla(), sits
// with the operations in GameManager.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/TablasDelJuego.h"
#include "game/progress/Preguntas.h"
#include "host/Component.h"
#include "host/Registry.h"
#include "host/SceneObject.h"

namespace juegoquiz {

class CargarYGuardar;
struct Compuerta;

inline constexpr int kFotogramasPorSegundo = 60;

using ObjetosPorPregunta = std::array<host::ObjectRef, kPreguntas>;

class GameManager : public host::Component {
 public:
  GameManager() = default;
  ~GameManager() override;

  // Start-up: binds this controller to the record and redraws what depends on it.
  void onStart() override;

  // ---- Screen memory ----
  void VerificarCanvasActivo();
  void ReactivarCanvasAnterior();

  // ---- Answers and the board ----
  void Respuesta(std::optional<std::string_view> TipoDeRespuesta);
  void VerificadorAlCargarPartida();

  // ---- Difficulty gates ----
  // The four band requests (IniciarDificultadNormal ... IniciarDificultadFanatico) are rows of
  // the table, each bound to pedirBanda with its gate (Compuertas.h).
  void VerificarDificultadDesbloqueada();
  void DestruirPantallaJuegoCompletado();
  void DesbloquearTodasLasEstrellas();

  // ---- Lost stars ----
  void IniciarMinijuego();
  void ActivaBoolRestablecer();
  void RestablecerEstrellasPerdidas();

  // ---- The whole game ----
  void BorrarPartida();
  void GuardadoManual();
  void AbrirUrl();

  // ---- Achievements ----
  void LogrosDesbloqueados(std::optional<std::string_view> Logro);
  void CargarLogros();

  // Whether screen `orden` (kPantallas order) is noted for the start-up after a reload. The
  // flags belong to the controller; this read-only view exists for dumps.
  static bool PantallaNotada(std::size_t orden);

  // The class as scene data and named messages see it: every field by its scene name, every
  // public operation by name.
  static host::ComponentClass tabla();

  // ---- Scene references ----
  host::LabelRef EstrellasGanadasText;
  host::LabelRef EstrellasPerdidasText;
  host::ObjectRef CanvasMiniJuego;
  host::ObjectRef PanelLogros;
  host::ObjectRef PanelNoHayEstrellasParaRecuperar;
  host::ObjectRef MenuPrincipal;
  host::ObjectRef SelectorDeDificultad;
  host::ObjectRef DificultadPrincipiante;
  host::ObjectRef DificultadNormal;
  host::ObjectRef DificultadDificil;
  host::ObjectRef DificultadMuyDificil;
  host::ObjectRef DificultadFanatico;
  host::ObjectRef PanelFaltanEstrellas;
  host::ObjectRef PanelJuegoCompletado;
  host::ObjectRef NormalDesbloqueado;
  host::ObjectRef NormalBloqueado;
  host::ObjectRef DificilDesbloqueado;
  host::ObjectRef DificilBloqueado;
  host::ObjectRef MuyDificilDesbloqueado;
  host::ObjectRef MuyDificilBloqueado;
  host::ObjectRef FanaticDesbloqueado;
  host::ObjectRef FanaticBloqueado;
  host::ObjectRef Canvas;  // set by the scene; no operation reads it

  // Pregunta{n}PalomaCorrecto, Pregunta{n}PalomaIncorrecto, Pantalla{n}BloqueadaCorrecto,
  // Pantalla{n}BloqueadaIncorrecto, and Pregunta{n} / Pregunta{n}Detallada, which the scene
  // sets but no operation reads.
  ObjetosPorPregunta PalomaCorrecto;
  ObjetosPorPregunta PalomaIncorrecto;
  ObjetosPorPregunta BloqueadaCorrecto;
  ObjetosPorPregunta BloqueadaIncorrecto;
  ObjetosPorPregunta Preguntas;
  ObjetosPorPregunta PreguntasDetalladas;

 private:
  // Every save goes through here, so that a controller whose object lacks the save component
  // fails the operation instead of losing the change silently.
  void guardar();
  void pedirBanda(const Compuerta& compuerta);

  CargarYGuardar* cargarYGuardar = nullptr;
  bool hayEstrellasPerdidas = false;
  bool seMostroPanelJuegoCompletado = false;
  std::int32_t contadorDesbloquearTodo = 0;
};

}  // namespace juegoquiz
