#include "game/screens/PantallasCorrectoIncorrectoScript.h"

#include "host/Host.h"

namespace juegoquiz {

void PantallasCorrectoIncorrectoScript::onStart() {
  // The flags are independent: a screen marked both plays both, the right-answer sound first.
  if (Correcto) host().spawn(SonidoCorrectoPrefab);
  if (InCorrecto) host().spawn(SonidoInCorrectoPrefab);
}

}  // namespace juegoquiz
