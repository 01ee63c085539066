/*
 * Builds the table through which scene data fills GameManager's members and named messages reach
 * its operations. Fields are declared first, then methods, and the finished class goes to the
 * registry. Some entries are listed by hand; others come from tables shared with the rest of the
 * progress code, so a row added there is registered without a change here.
 */
#include "game/progress/RegistroComponentes.h"

#include <string>

#include "game/progress/CamposPorPregunta.h"
#include "game/progress/Compuertas.h"
#include "game/progress/GameManager.h"
#include "game/progress/Pantallas.h"

namespace juegoquiz {

void registrarProgreso(host::Registry& registry) {
  host::ClassBuilder<GameManager> clase("GameManager");

  // The labels and the per-question objects are what every answer and every start-up
  // touch: a scene without one of them must fail to load, naming it, not play half-drawn.
  clase.field("EstrellasGanadasText", &GameManager::EstrellasGanadasText).required();
  clase.field("EstrellasPerdidasText", &GameManager::EstrellasPerdidasText).required();
  // Not marked required, unlike the labels above and the per-question objects below.
  clase.field("CanvasMiniJuego", &GameManager::CanvasMiniJuego);
  clase.field("PanelLogros", &GameManager::PanelLogros);
  clase.field("PanelNoHayEstrellasParaRecuperar", &GameManager::PanelNoHayEstrellasParaRecuperar);
  for (const Pantalla& p : kPantallas) clase.field(std::string(p.nombre), p.objeto);
  clase.field("PanelFaltanEstrellas", &GameManager::PanelFaltanEstrellas);
  clase.field("PanelJuegoCompletado", &GameManager::PanelJuegoCompletado);
  // Each row gives two objects here and, further down, one message name with its method.
  for (const Compuerta& c : kCompuertas) {
    clase.field(std::string(c.abierta.nombre), c.abierta.objeto);
    clase.field(std::string(c.cerrada.nombre), c.cerrada.objeto);
  }
  clase.field("Canvas", &GameManager::Canvas);
  // Each row yields 125 fields, all bound to one array member: question n goes to index n - 1, so
  // question 7 fills slot 6. Answer recording and board restoration use the same shift; changing
  // it here alone would show the marks of the wrong question.
  for (const CampoPorPregunta& campo : kCamposPorPregunta)
    for (int n = 1; n <= kPreguntas; ++n)
      clase
          .field(nombrePorPregunta(campo.antes, n, campo.despues), campo.miembro,
                 static_cast<std::size_t>(n - 1))
          .required();

  clase.method("VerificarCanvasActivo", &GameManager::VerificarCanvasActivo);
  clase.method("ReactivarCanvasAnterior", &GameManager::ReactivarCanvasAnterior);
  clase.method("Respuesta", &GameManager::Respuesta);
  clase.method("VerificadorAlCargarPartida", &GameManager::VerificadorAlCargarPartida);
  for (const Compuerta& c : kCompuertas) clase.method(std::string(c.peticion), c.metodo);
  clase.method("VerificarDificultadDesbloqueada", &GameManager::VerificarDificultadDesbloqueada);
  clase.method("DestruirPantallaJuegoCompletado", &GameManager::DestruirPantallaJuegoCompletado);
  clase.method("DesbloquearTodasLasEstrellas", &GameManager::DesbloquearTodasLasEstrellas);
  clase.method("IniciarMinijuego", &GameManager::IniciarMinijuego);
  // MiniJuegoScript sends this exact text when its finished game is closed, so the two strings
  // must change together.
  clase.method("ActivaBoolRestablecer", &GameManager::ActivaBoolRestablecer);
  clase.method("RestablecerEstrellasPerdidas", &GameManager::RestablecerEstrellasPerdidas);
  clase.method("BorrarPartida", &GameManager::BorrarPartida);
  clase.method("GuardadoManual", &GameManager::GuardadoManual);
  clase.method("AbrirUrl", &GameManager::AbrirUrl);
  clase.method("LogrosDesbloqueados", &GameManager::LogrosDesbloqueados);
  clase.method("CargarLogros", &GameManager::CargarLogros);

  registry.add(clase.build());
}

}  // namespace juegoquiz
