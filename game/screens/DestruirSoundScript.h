// Removes a given object (usually the spawned sound copy that carries this component) a
// scene-set time after start-up. With no time given the removal happens at the end of the
// start-up frame, after the sound has been started.
#pragma once

#include "host/Component.h"
#include "host/Registry.h"
#include "host/SceneObject.h"

namespace juegoquiz {

class DestruirSoundScript : public host::Component {
 public:
  host::ObjectRef Sonido;
  float TiempoParaDestruir = 0;  // seconds

  void onStart() override;

  // The class as scene data and named messages see it: its fields in the order of its data
  // model, and its operations by name.
  static host::ComponentClass tabla();
};

}  // namespace juegoquiz
