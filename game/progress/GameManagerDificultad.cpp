// Difficulty gates. Whether a band is open is decided from the stars earned at each request;
// nothing records it. The marks follow the stars only when VerificarDificultadDesbloqueada
// runs, which start-up does once per load.
#include <algorithm>

#include "game/progress/Compuertas.h"
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"

// A build setting: how many activations of the hidden control, within one scene load, unlock
// every band (docs/build-settings.md).
#ifndef JUEGOQUIZ_UNLOCK_COUNT
#error "JUEGOQUIZ_UNLOCK_COUNT must be defined by the build"
#endif

namespace juegoquiz {

namespace {
constexpr std::int32_t kActivacionesDesbloqueo = JUEGOQUIZ_UNLOCK_COUNT;
static_assert(kActivacionesDesbloqueo > 0, "the hidden full unlock needs a positive count");

const Compuerta& compuertaDe(void (GameManager::*peticion)()) {
  return *std::find_if(kCompuertas.begin(), kCompuertas.end(),
                       [&](const Compuerta& c) { return c.metodo == peticion; });
}
}  // namespace

void GameManager::pedirBanda(const Compuerta& compuerta) {
  if (registro().EstrellasGanadas >= compuerta.estrellas) {
    (this->*compuerta.pantalla).setShown(true);
    SelectorDeDificultad.setShown(true);
  } else {
    PanelFaltanEstrellas.setShown(true);
  }
}

void GameManager::IniciarDificultadNormal() {
  pedirBanda(compuertaDe(&GameManager::IniciarDificultadNormal));
}
void GameManager::IniciarDificultadDificil() {
  pedirBanda(compuertaDe(&GameManager::IniciarDificultadDificil));
}
void GameManager::IniciarDificultadMuyDificil() {
  pedirBanda(compuertaDe(&GameManager::IniciarDificultadMuyDificil));
}
void GameManager::IniciarDificultadFanatico() {
  pedirBanda(compuertaDe(&GameManager::IniciarDificultadFanatico));
}

void GameManager::VerificarDificultadDesbloqueada() {
  const std::int32_t estrellas = registro().EstrellasGanadas;
  for (const Compuerta& c : kCompuertas) {
    const bool abierta = estrellas >= c.estrellas;
    (this->*c.abierta.objeto).setShown(abierta);
    (this->*c.cerrada.objeto).setShown(!abierta);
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
  host().loadScene(kEscenaJuego);
}

}  // namespace juegoquiz
