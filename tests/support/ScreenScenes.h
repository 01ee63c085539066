// The small scenes that the side-screen tests run on: each is the least of the shipped scene
// that one component needs, with the object names the shipped scene uses.
#pragma once

#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "tests/support/SceneBuilder.h"
#include "tests/support/ScreensFixture.h"

namespace testing_support {

// The main screen (hidden: the minigame is open), the minigame screen with its animator,
// explosion sound, label and MiniJuegoScript, and a GameManager object on which a
// MessageRecorder stands in for the controller.
inline host::SceneDoc miniJuegoScene(const host::Registry& registry, bool minigameShown = true) {
  Obj minigame("CanvasMiniJuego");
  if (!minigameShown) minigame.hidden();
  minigame.trigger("Toca")
      .boolean("Explota")
      .trigger("ResetJuego")
      .audio("explosion")
      .component(registry.find("MiniJuegoScript"),
                 {{"Canvas", named("Canvas")},
                  {"CanvasMiniJuego", named("CanvasMiniJuego")},
                  {"PrebafSounTouchFinger", named("PrebafSounTouchFinger")},
                  {"TextVecesTocado", named("TextVecesTocado")},
                  {"GameManager", named("GameManager")}})
      .children({Obj("TextVecesTocado").label("7")});
  return scene("Test",
               {Obj("Canvas").hidden(), minigame,
                Obj("GameManager").component(registry.find("MessageRecorder"))},
               {Obj("PrebafSounTouchFinger").audio("touch")});
}

// Question 7's hint panel with both hint components and its image (a grey that is neither of
// the colours the hint sets), and the SoundsManager object with both sound templates. With
// `recorders`, a MessageRecorder follows the real receivers on the panel and on SoundsManager.
inline host::SceneDoc hintScene(const host::Registry& registry, bool recorders = false) {
  Obj panel("PanelPistaSolucion7");
  panel.image(true);
  panel.doc.image->color = {0.25f, 0.5f, 0.75f, 0.5f};
  panel
      .component(registry.find("PistaSolucionScript"),
                 {{"PanelPistaSolucion", named("PanelPistaSolucion7")},
                  {"BotonCerrar", named("BotonCerrar7")}})
      .component(registry.find("PanelSolucionScript"),
                 {{"Respuesta", named("Respuesta7")},
                  {"LoadingCircle", named("LoadingCircle7")},
                  {"PanelPistaSolucion", named("PanelPistaSolucion7")},
                  {"BotonVolver", named("BotonVolver7")},
                  {"BotonRecuperarMonedas", named("BotonRecuperarMonedas7")},
                  {"SoundsManager", named("SoundsManager")}});
  Obj sounds("SoundsManager");
  sounds.component(registry.find("SoundsManager"),
                   {{"SonidoBotonPrebaf", named("SonidoBotonPrebaf")},
                    {"SonidoPremioPrefab", named("SonidoPremioPrefab")}});
  if (recorders) {
    panel.component(registry.find("MessageRecorder"));
    sounds.component(registry.find("MessageRecorder"));
  }
  panel.children({Obj("Respuesta7").hidden(), Obj("LoadingCircle7"), Obj("BotonVolver7").hidden(),
                  Obj("BotonRecuperarMonedas7").hidden(), Obj("BotonCerrar7")});
  return scene(
      "Test", {panel, sounds},
      {Obj("SonidoBotonPrebaf").audio("boton"), Obj("SonidoPremioPrefab").audio("premio")});
}

}  // namespace testing_support
