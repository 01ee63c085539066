#include "game/screens/DestruirSoundScript.h"

#include "host/Host.h"

namespace juegoquiz {

void DestruirSoundScript::onStart() {
  host().remove(Sonido, TiempoParaDestruir);
}

}  // namespace juegoquiz
