#include "game/screens/MiniJuegoScript.h"

#include <limits>
#include <string>

#include "host/Host.h"

namespace juegoquiz {

namespace {
constexpr std::int32_t kToquesPorJuego = 50;
// The stars come back in the frame of the close; the screens switch a moment later, so that
// "ResetJuego" starts while the minigame screen is still shown.
constexpr double kEsperaReinicio = 0.02;

constexpr const char* kToca = "Toca";
constexpr const char* kExplota = "Explota";
constexpr const char* kResetJuego = "ResetJuego";
}  // namespace

void MiniJuegoScript::onCreate() {
  _animator = object().animator();
  _audioSource = object().audio();
}

void MiniJuegoScript::onStart() {
  ResetearVecesTocado();
}

void MiniJuegoScript::ResetearVecesTocado() {
  VecesTocado = kToquesPorJuego;
  TextVecesTocado.setText(std::to_string(VecesTocado));
}

void MiniJuegoScript::IniciaMiniJuego() {
  ResetearVecesTocado();
}

void MiniJuegoScript::BotonVolver() {
  ResetearVecesTocado();
}

void MiniJuegoScript::TocarGrub() {
  // Taps past the explosion keep counting down; stopping at the lowest value only keeps an
  // absurdly long run of taps from overflowing.
  if (VecesTocado > std::numeric_limits<std::int32_t>::min()) --VecesTocado;
  if (VecesTocado > 0) {
    if (_animator) _animator->setTrigger(kToca);
    TextVecesTocado.setText(std::to_string(VecesTocado));
    host().spawn(PrebafSounTouchFinger);
    return;
  }
  // The label keeps the last count above zero: the explosion replaces it on screen.
  if (_animator) _animator->setBool(kExplota, true);
  if (_audioSource) _audioSource->play();
}

void MiniJuegoScript::CerrarMiniJuegoCompletado() {
  // The controller restores the stars before anything else changes here. The count is not
  // looked at: when the closing control is offered is the scene's choice.
  sendMessage(GameManager, "ActivaBoolRestablecer");
  if (_animator) {
    _animator->setBool(kExplota, false);
    _animator->setTrigger(kResetJuego);
  }
  ResetearVecesTocado();
  startRoutine("Reinicio", kEsperaReinicio, [this] { Reinicio(); });
}

void MiniJuegoScript::Reinicio() {
  Canvas.setShown(true);
  CanvasMiniJuego.setShown(false);
}

host::ComponentClass MiniJuegoScript::tabla() {
  using C = MiniJuegoScript;
  return host::ClassBuilder<C>("MiniJuegoScript")
      .field("Canvas", &C::Canvas)
      .field("CanvasMiniJuego", &C::CanvasMiniJuego)
      .field("PrebafSounTouchFinger", &C::PrebafSounTouchFinger)
      .field("TextVecesTocado", &C::TextVecesTocado)
      .field("GameManager", &C::GameManager)
      .method("ResetearVecesTocado", &C::ResetearVecesTocado)
      .method("IniciaMiniJuego", &C::IniciaMiniJuego)
      .method("BotonVolver", &C::BotonVolver)
      .method("TocarGrub", &C::TocarGrub)
      .method("CerrarMiniJuegoCompletado", &C::CerrarMiniJuegoCompletado)
      .build();
}

}  // namespace juegoquiz
