// Lost-star restoration. The minigame opens only when a star is lost; closing it completed
// sends "ActivaBoolRestablecer" back, which forgives every wrong answer at once so those
// questions can be answered anew. Right answers and earned stars are never touched.
#include "game/progress/Contador.h"
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"
#include "game/progress/TiposDeRespuesta.h"

namespace juegoquiz {

void GameManager::IniciarMinijuego() {
  hayEstrellasPerdidas = registro().EstrellasPerdidas > 0;
  if (hayEstrellasPerdidas) {
    CanvasMiniJuego.setShown(true);
    // Shown again while already open restarts the tap count as well.
    sendMessage(CanvasMiniJuego, "ResetearVecesTocado");
  } else {
    PanelNoHayEstrellasParaRecuperar.setShown(true);
  }
}

void GameManager::ActivaBoolRestablecer() {
  RestablecerEstrellasPerdidas();
  // Zero whatever the number of codes cleared: the counter and the codes may disagree.
  registro().EstrellasPerdidas = 0;
  escribirContador(EstrellasPerdidasText, registro().EstrellasPerdidas);
  guardar();
}

void GameManager::RestablecerEstrellasPerdidas() {
  RegistroProgreso& r = registro();
  for (int n = 1; n <= kPreguntas; ++n) {
    CodigoResultado& codigo = r.codigo(n);
    if (!tieneCodigo(codigo, kIncorrecta)) continue;
    const auto i = static_cast<std::size_t>(n - 1);
    (this->*kIncorrecta.marca)[i].setShown(false);
    (this->*kIncorrecta.cubierta)[i].setShown(false);
    codigo = std::string();
  }
}

}  // namespace juegoquiz
