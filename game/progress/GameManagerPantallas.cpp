// Screen memory: a reload by VerificarCanvasActivo comes back to the screens that were open.
// The flags live in the record because the controller that notes them does not survive the
// reload; the next controller's start-up consumes them.
#include "game/progress/GameManager.h"
#include "game/progress/Pantallas.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"

namespace juegoquiz {

void GameManager::VerificarCanvasActivo() {
  auto& notadas = registro().pantallasActivas;
  // A screen under a hidden parent is not on view, so it is not noted; a flag already set
  // stays set.
  for (std::size_t i = 0; i < kPantallas.size(); ++i)
    if ((this->*kPantallas[i].objeto).shownInHierarchy()) notadas[i] = true;
  host().loadScene(kEscenaJuego);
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

}  // namespace juegoquiz
