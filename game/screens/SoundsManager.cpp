#include "game/screens/SoundsManager.h"

#include "host/Host.h"

namespace juegoquiz {

void SoundsManager::IniciarSonidoBoton() {
  host().spawn(SonidoBotonPrebaf);
}

void SoundsManager::IniciarSonidoPremio() {
  host().spawn(SonidoPremioPrefab);
}

}  // namespace juegoquiz
