#include "game/achievements/LogrosScript.h"

#include <string>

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
  for (const MiembrosDeLogro& l : kMiembrosDeLogros)
    if (l.logro.banda != kSinBanda && !(this->*l.bandera) && bandaCompleta(r, l.logro.banda))
      otorgar(l);

  // Then the star count, compared for equality: at most one opening achievement matches.
  for (const MiembrosDeLogro& l : kMiembrosDeLogros) {
    if (l.logro.banda != kSinBanda || r.EstrellasGanadas != l.logro.estrellas) continue;
    if (!(this->*l.bandera)) otorgar(l);
    break;
  }
}

void LogrosScript::otorgar(const MiembrosDeLogro& l) {
  (this->*l.aviso).setShown(true);
  // The key goes as a view of the table's literal: no text is built for the message.
  sendMessage(registro().gameManager->object().ref(), "LogrosDesbloqueados", l.logro.clave);
  this->*l.bandera = true;
}

void LogrosScript::ComprobarLosLogrosEnLAUI() {
  if (GameManager* gameManager = registro().gameManager) gameManager->CargarLogros();
  // Only earned achievements change their icons; the scene data gives the locked state.
  for (const MiembrosDeLogro& l : kMiembrosDeLogros) {
    if (!(this->*l.bandera)) continue;
    (this->*l.icono).setShown(true);
    (this->*l.bloqueado).setShown(false);
  }
}

host::ComponentClass LogrosScript::tabla() {
  host::ClassBuilder<LogrosScript> clase("LogrosScript");
  // The panel flags are settable too: all of the panel's members are public fields, though
  // start-up overwrites them from the record.
  for (const MiembrosDeLogro& l : kMiembrosDeLogros)
    clase.field(std::string(l.logro.aviso), l.aviso);
  for (const MiembrosDeLogro& l : kMiembrosDeLogros)
    clase.field(std::string(l.logro.banderaPanel), l.bandera);
  for (const MiembrosDeLogro& l : kMiembrosDeLogros)
    clase.field(std::string(l.logro.icono), l.icono);
  for (const MiembrosDeLogro& l : kMiembrosDeLogros)
    clase.field(std::string(l.logro.bloqueado), l.bloqueado);
  clase.method("ComprobarLosLogrosEnLAUI", &LogrosScript::ComprobarLosLogrosEnLAUI);
  return clase.build();
}

}  // namespace juegoquiz
