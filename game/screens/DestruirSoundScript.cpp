/*
 * Asks the host at start-up for a delayed removal, with target and delay both taken from scene
 * data.
 */
#include "game/screens/DestruirSoundScript.h"

#include "host/Host.h"

namespace juegoquiz {

void DestruirSoundScript::onStart() {
  // The target is Sonido, which need not be this component's own object.
  host().remove(Sonido, TiempoParaDestruir);
}

host::ComponentClass DestruirSoundScript::tabla() {
  using C = DestruirSoundScript;
  return host::ClassBuilder<C>("DestruirSoundScript")
      .field("Sonido", &C::Sonido)
      .field("TiempoParaDestruir", &C::TiempoParaDestruir)
      .build();
}

}  // namespace juegoquiz
