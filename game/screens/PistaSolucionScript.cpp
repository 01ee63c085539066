#include "game/screens/PistaSolucionScript.h"

namespace juegoquiz {

namespace {
constexpr double kEsperaSolucion = 1.0;
// The panel's alpha as the authors set it, in steps of 1/255.
constexpr float kAlfaTransparente = 0.0f;
constexpr float kAlfaAtenuado = 100.0f / 255.0f;
}  // namespace

void PistaSolucionScript::SolicitarSolucion() {
  TiempoParaMostrarSolucion();
}

void PistaSolucionScript::TiempoParaMostrarSolucion() {
  startRoutine("TiempoParaMostrarSolucion", kEsperaSolucion,
               [this] { sendMessage(PanelPistaSolucion, "MostrarSolucion"); });
}

void PistaSolucionScript::DetenerCoroutines() {
  stopAllRoutines();
  BotonCerrar.setShown(false);
}

void PistaSolucionScript::Color255() {
  colorearPanel(kAlfaTransparente);
}

void PistaSolucionScript::Color100() {
  colorearPanel(kAlfaAtenuado);
}

void PistaSolucionScript::colorearPanel(float alfa) {
  host::SceneObject* panel = PanelPistaSolucion.get();
  if (!panel || !panel->image()) return;
  panel->image()->color = host::Color{1, 1, 1, alfa};
}

host::ComponentClass PistaSolucionScript::tabla() {
  using C = PistaSolucionScript;
  return host::ClassBuilder<C>("PistaSolucionScript")
      .field("PanelPistaSolucion", &C::PanelPistaSolucion)
      .field("BotonCerrar", &C::BotonCerrar)
      .method("SolicitarSolucion", &C::SolicitarSolucion)
      .method("DetenerCoroutines", &C::DetenerCoroutines)
      .method("Color255", &C::Color255)
      .method("Color100", &C::Color100)
      .build();
}

}  // namespace juegoquiz
