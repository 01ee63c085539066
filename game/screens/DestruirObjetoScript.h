// Removes its own object a fixed time after it first starts, so short-lived objects (spawned
// sounds, pop-ups) do not pile up. The delay is not a scene field: every object that carries
// this component lives equally long.
#pragma once

#include "host/Component.h"
#include "host/Registry.h"

namespace juegoquiz {

class DestruirObjetoScript : public host::Component {
 public:
  void onCreate() override;
  void onStart() override;

  // No fields: the delay is fixed in code, so scene data that names one is rejected.
  static host::ComponentClass tabla();

 private:
  float TiempoParaDestruir = 0;  // seconds, fixed at creation
};

}  // namespace juegoquiz
