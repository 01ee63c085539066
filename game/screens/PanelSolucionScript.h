// The hint's reveal, run by the named message MostrarSolucion once the wait of
// PistaSolucionScript is over: the answer appears with the prize sound, the panel turns
// transparent and lets taps through, and the follow-up controls replace the waiting circle.
#pragma once

#include "host/Component.h"
#include "host/Registry.h"
#include "host/SceneObject.h"

namespace juegoquiz {

class PanelSolucionScript : public host::Component {
 public:
  host::ObjectRef Respuesta;
  host::ObjectRef LoadingCircle;
  host::ObjectRef PanelPistaSolucion;  // the same panel object as PistaSolucionScript's
  host::ObjectRef BotonVolver;
  host::ObjectRef BotonRecuperarMonedas;
  host::ObjectRef SoundsManager;  // receives "IniciarSonidoPremio"

  void MostrarSolucion();

  // The class as scene data and named messages see it: its fields in the order of its data
  // model, and its operations by name.
  static host::ComponentClass tabla();
};

}  // namespace juegoquiz
