#include "game/screens/PantallasCorrectoIncorrectoScript.h"

#include "host/Host.h"

namespace juegoquiz {

void PantallasCorrectoIncorrectoScript::onStart() {
  // The flags are independent: a screen marked both plays both, the right-answer sound first.
  if (Correcto) host().spawn(SonidoCorrectoPrefab);
  if (InCorrecto) host().spawn(SonidoInCorrectoPrefab);
}

host::ComponentClass PantallasCorrectoIncorrectoScript::tabla() {
  using C = PantallasCorrectoIncorrectoScript;
  return host::ClassBuilder<C>("PantallasCorrectoIncorrectoScript")
      .field("Correcto", &C::Correcto)
      .field("SonidoCorrectoPrefab", &C::SonidoCorrectoPrefab)
      .field("InCorrecto", &C::InCorrecto)
      .field("SonidoInCorrectoPrefab", &C::SonidoInCorrectoPrefab)
      .build();
}

}  // namespace juegoquiz
