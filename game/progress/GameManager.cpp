#include "game/progress/GameManager.h"

#include "game/persistence/CargarYGuardar.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Failure.h"
#include "host/Host.h"

namespace juegoquiz {

GameManager::~GameManager() {
  // Between a reload and the next start-up the record must not name a destroyed controller;
  // the achievements panel skips its check while there is none.
  if (registro().gameManager == this) registro().gameManager = nullptr;
}

void GameManager::onStart() {
  if (host::FrameRate* frecuencia = host().services().frameRate)
    frecuencia->setTarget(kFotogramasPorSegundo);
  // The save component lives on this same object; start-up looks for it nowhere else.
  cargarYGuardar = object().component<CargarYGuardar>();
  registro().gameManager = this;
  // The panel flags first: the achievements check of this load's first frame relies on them.
  CargarLogros();
  VerificadorAlCargarPartida();
  ReactivarCanvasAnterior();
  VerificarDificultadDesbloqueada();
}

void GameManager::guardar() {
  if (!cargarYGuardar)
    throw host::Failure("GameManager has no CargarYGuardar on its object: nothing saved");
  cargarYGuardar->Guardar(*this);
}

}  // namespace juegoquiz
