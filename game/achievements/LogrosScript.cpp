#include "game/achievements/LogrosScript.h"

#include <string>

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
  for (std::size_t i = 0; i < kLogros.size(); ++i)
    if (kLogros[i].banda != kSinBanda && !Completados[i] && bandaCompleta(r, kLogros[i].banda))
      otorgar(i);

  // Then the star count, compared for equality: at most one opening achievement matches.
  for (std::size_t i = 0; i < kLogros.size(); ++i) {
    if (kLogros[i].banda != kSinBanda || r.EstrellasGanadas != kLogros[i].estrellas) continue;
    if (!Completados[i]) otorgar(i);
    break;
  }
}

void LogrosScript::otorgar(std::size_t i) {
  Avisos[i].setShown(true);
  // The key goes as a view of the table's literal: no text is built for the message.
  sendMessage(registro().gameManager->object().ref(), "LogrosDesbloqueados", kLogros[i].clave);
  Completados[i] = true;
}

void LogrosScript::ComprobarLosLogrosEnLAUI() {
  if (GameManager* gameManager = registro().gameManager) gameManager->CargarLogros();
  // Only earned achievements change their icons; the scene data gives the locked state.
  for (std::size_t i = 0; i < kLogros.size(); ++i) {
    if (!Completados[i]) continue;
    Iconos[i].setShown(true);
    Bloqueados[i].setShown(false);
  }
}

host::ComponentClass LogrosScript::tabla() {
  host::ClassBuilder<LogrosScript> clase("LogrosScript");
  // The panel flags are settable too: all of the panel's members are public fields, though
  // start-up overwrites them from the record.
  for (std::size_t i = 0; i < kLogros.size(); ++i)
    clase.field(std::string(kLogros[i].aviso), &LogrosScript::Avisos, i);
  for (std::size_t i = 0; i < kLogros.size(); ++i)
    clase.field(std::string(kLogros[i].banderaPanel), &LogrosScript::Completados, i);
  for (std::size_t i = 0; i < kLogros.size(); ++i)
    clase.field(std::string(kLogros[i].icono), &LogrosScript::Iconos, i);
  for (std::size_t i = 0; i < kLogros.size(); ++i)
    clase.field(std::string(kLogros[i].bloqueado), &LogrosScript::Bloqueados, i);
  clase.method("ComprobarLosLogrosEnLAUI", &LogrosScript::ComprobarLosLogrosEnLAUI);
  return clase.build();
}

}  // namespace juegoquiz
