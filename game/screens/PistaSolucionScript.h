// The hint request: one second after the player asks, the panel reveals its answer
// (PanelSolucionScript, on the same panel object). This half owns the wait and the panel's
// colour; the two halves talk only through named messages to the panel object.
#pragma once

#include "host/Component.h"
#include "host/Registry.h"
#include "host/SceneObject.h"

namespace juegoquiz {

class PistaSolucionScript : public host::Component {
 public:
  host::ObjectRef PanelPistaSolucion;  // carries this component, PanelSolucionScript and the image
  host::ObjectRef BotonCerrar;

  // Requests are not guarded against each other: each starts its own wait, and the first
  // reveal cancels the rest through DetenerCoroutines.
  void SolicitarSolucion();
  void DetenerCoroutines();
  void Color255();
  void Color100();

  // The class as scene data and named messages see it: its fields in the order of its data
  // model, and its operations by name.
  static host::ComponentClass tabla();

 private:
  void TiempoParaMostrarSolucion();
  void colorearPanel(float alfa);
};

}  // namespace juegoquiz
