/*
 * Switches the hint panel from waiting to revealed in one pass, partly by showing and hiding
 * objects directly and partly by messages to the sound manager and the panel. The component keeps
 * no state beyond its scene references, so a repeated call simply runs the same steps again.
 */
#include "game/screens/PanelSolucionScript.h"

namespace juegoquiz {

void PanelSolucionScript::MostrarSolucion() {
  Respuesta.setShown(true);
  sendMessage(SoundsManager, "IniciarSonidoPremio");
  // Stops every other request still waiting, so one burst of requests gives one reveal.
  sendMessage(PanelPistaSolucion, "DetenerCoroutines");
  sendMessage(PanelPistaSolucion, "Color255");
  // Panel and image are checked because either may be absent; the remaining steps run in any case.
  if (host::SceneObject* panel = PanelPistaSolucion.get(); panel && panel->image())
    panel->image()->hit = false;
  LoadingCircle.setShown(false);
  BotonVolver.setShown(true);
  BotonRecuperarMonedas.setShown(true);
}

host::ComponentClass PanelSolucionScript::tabla() {
  using C = PanelSolucionScript;
  return host::ClassBuilder<C>("PanelSolucionScript")
      .field("Respuesta", &C::Respuesta)
      .field("LoadingCircle", &C::LoadingCircle)
      .field("PanelPistaSolucion", &C::PanelPistaSolucion)
      .field("BotonVolver", &C::BotonVolver)
      .field("BotonRecuperarMonedas", &C::BotonRecuperarMonedas)
      .field("SoundsManager", &C::SoundsManager)
      .method("MostrarSolucion", &C::MostrarSolucion)
      .build();
}

}  // namespace juegoquiz
