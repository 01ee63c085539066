#include "game/achievements/LogrosScript.h"

#include "game/achievements/Logros.h"
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"
#include "game/progress/TiposDeRespuesta.h"

namespace juegoquiz {

namespace {

// Stops at the first code that is not "co": a band whose first code is unanswered costs one
// comparison.
bool bandaCompleta(const RegistroProgreso& r, int banda) {
  const int primera = primeraDeBanda(banda);
  for (int n = primera; n < primera + kPorBanda; ++n)
    if (!tieneCodigo(r.codigo(n), kCorrecta)) return false;
  return true;
}

}  // namespace

void LogrosScript::onUpdate() {
  // Between a reload and the new controller's start-up no one can record an award. Waiting
  // loses nothing: a panel flag turns true only once its award has been sent.
  if (!registro().gameManager) return;
  const RegistroProgreso& r = registro();

  // Bands first, each on its own, so several can fall due in one frame, in band order. An
  // achievement already awarded on this panel needs no look at its codes.
  for (const Logro& logro : kLogros)
    if (logro.banda != kSinBanda && !(this->*logro.bandera) && bandaCompleta(r, logro.banda))
      otorgar(logro);

  // Then the star count, compared for equality: at most one opening achievement matches.
  for (const Logro& logro : kLogros) {
    if (logro.banda != kSinBanda || r.EstrellasGanadas != logro.estrellas) continue;
    if (!(this->*logro.bandera)) otorgar(logro);
    break;
  }
}

void LogrosScript::otorgar(const Logro& logro) {
  (this->*logro.aviso.objeto).setShown(true);
  // The key goes as a view of the table's literal: no text is built for the message.
  sendMessage(registro().gameManager->object().ref(), "LogrosDesbloqueados", logro.clave);
  this->*logro.bandera = true;
}

void LogrosScript::ComprobarLosLogrosEnLAUI() {
  if (GameManager* gameManager = registro().gameManager) gameManager->CargarLogros();
  // Only earned achievements change their icons; the scene data gives the locked state.
  for (const Logro& logro : kLogros) {
    if (!(this->*logro.bandera)) continue;
    (this->*logro.icono.objeto).setShown(true);
    (this->*logro.bloqueado.objeto).setShown(false);
  }
}

}  // namespace juegoquiz
