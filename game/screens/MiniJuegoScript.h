// The star-recovery minigame: the player taps the creature until it explodes, and closing the
// finished game has the controller win back every lost star, then returns to the main screen.
// The component sits on the minigame screen's own object, which also carries the creature's
// animation controller and the explosion's audio source.
#pragma once

#include <cstdint>

#include "host/Component.h"
#include "host/Elements.h"
#include "host/Registry.h"
#include "host/SceneObject.h"

namespace juegoquiz {

class MiniJuegoScript : public host::Component {
 public:
  host::ObjectRef Canvas;           // the main screen, shown again once the game is closed
  host::ObjectRef CanvasMiniJuego;  // this screen, hidden once the game is closed
  host::TemplateRef PrebafSounTouchFinger = nullptr;
  host::LabelRef TextVecesTocado;
  host::ObjectRef GameManager;  // receives "ActivaBoolRestablecer"

  void onCreate() override;
  void onStart() override;

  void ResetearVecesTocado();
  void IniciaMiniJuego();
  // The back control only starts the count again: whatever else it does (switching screens)
  // is the scene's binding, and it never restores stars.
  void BotonVolver();
  void TocarGrub();
  void CerrarMiniJuegoCompletado();

  // The class as scene data and named messages see it: its fields in the order of its data
  // model, and its operations by name.
  static host::ComponentClass tabla();

 private:
  void Reinicio();

  // Elements of this component's own object: they live exactly as long as the component.
  host::Animator* _animator = nullptr;
  host::AudioSource* _audioSource = nullptr;
  // Taps still to go; kept out of scene data and the save file, so every game and every
  // reload starts from the full count.
  std::int32_t VecesTocado = 0;
};

}  // namespace juegoquiz
