// Operations on the whole game: erasing it, saving on request, the privacy page.
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"

#ifndef JUEGOQUIZ_PRIVACY_URL
#error "JUEGOQUIZ_PRIVACY_URL must be defined by the build"
#endif

namespace juegoquiz {

void GameManager::BorrarPartida() {
  RegistroProgreso& r = registro();
  r.EstrellasGanadas = 0;
  r.EstrellasPerdidas = 0;
  for (CodigoResultado& codigo : r.CorrectaIncorrecta) codigo = std::string();
  for (const BanderaLogro& bandera : kBanderasLogro) r.*bandera.miembro = false;
  // Saved before the reload so that file and memory agree when the new scene starts; a save
  // that fails ends the operation here and the scene stays as it is.
  guardar();
  host().loadScene(kEscenaJuego);
}

void GameManager::GuardadoManual() {
  guardar();
}

void GameManager::AbrirUrl() {
  if (host::UrlOpener* urls = host().services().urls) urls->open(JUEGOQUIZ_PRIVACY_URL);
}

}  // namespace juegoquiz
