#include "game/screens/SoundsManager.h"

#include "host/Host.h"

namespace juegoquiz {

void SoundsManager::IniciarSonidoBoton() {
  host().spawn(SonidoBotonPrebaf);
}

void SoundsManager::IniciarSonidoPremio() {
  host().spawn(SonidoPremioPrefab);
}

host::ComponentClass SoundsManager::tabla() {
  using C = SoundsManager;
  return host::ClassBuilder<C>("SoundsManager")
      .field("SonidoBotonPrebaf", &C::SonidoBotonPrebaf)
      .field("SonidoPremioPrefab", &C::SonidoPremioPrefab)
      .method("IniciarSonidoBoton", &C::IniciarSonidoBoton)
      .method("IniciarSonidoPremio", &C::IniciarSonidoPremio)
      .build();
}

}  // namespace juegoquiz
