// Board restoration: a fresh scene has every mark and cover hidden, so start-up shows again
// what the record says was answered. The labels show the counters as recorded, not a count of
// the codes: the two may disagree (the hidden full unlock, a repeated answer).
#include "game/progress/Contador.h"
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"
#include "game/progress/TiposDeRespuesta.h"

namespace juegoquiz {

void GameManager::VerificadorAlCargarPartida() {
  const RegistroProgreso& r = registro();
  std::array<bool, kTiposDeRespuesta.size()> alguno{};
  for (int n = 1; n <= kPreguntas; ++n) {
    const auto i = static_cast<std::size_t>(n - 1);
    for (std::size_t t = 0; t < kTiposDeRespuesta.size(); ++t) {
      const TipoDeRespuesta& tipo = kTiposDeRespuesta[t];
      if (!tieneCodigo(r.codigo(n), tipo)) continue;
      alguno[t] = true;
      (this->*tipo.marca)[i].setShown(true);
      (this->*tipo.cubierta)[i].setShown(true);
    }
  }
  // Written once after the pass rather than per question: the same text either way, and a
  // label no code asks for keeps the text of the scene data.
  for (std::size_t t = 0; t < kTiposDeRespuesta.size(); ++t)
    if (alguno[t])
      escribirContador(this->*kTiposDeRespuesta[t].etiqueta, r.*kTiposDeRespuesta[t].contador);
}

}  // namespace juegoquiz
