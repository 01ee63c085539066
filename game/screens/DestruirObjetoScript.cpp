/*
 * Asks the host, when the component starts, to remove its object 2.1 seconds later.
 */
#include "game/screens/DestruirObjetoScript.h"

#include "host/Host.h"

namespace juegoquiz {

namespace {
constexpr float kTiempoParaDestruir = 2.1f;
}  // namespace

void DestruirObjetoScript::onCreate() {
  // Must be set before onStart reads it; the initial 0 means no delay.
  TiempoParaDestruir = kTiempoParaDestruir;
}

void DestruirObjetoScript::onStart() {
  host().remove(object().ref(), TiempoParaDestruir);
}

host::ComponentClass DestruirObjetoScript::tabla() {
  return host::ClassBuilder<DestruirObjetoScript>("DestruirObjetoScript").build();
}

}  // namespace juegoquiz
