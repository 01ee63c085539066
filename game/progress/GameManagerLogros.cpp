// The controller's side of the achievements: it owns the record flags and their save; the
// panel only decides what is due.
#include "game/achievements/Logros.h"
#include "game/achievements/LogrosScript.h"
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"

namespace juegoquiz {

void GameManager::LogrosDesbloqueados(std::optional<std::string_view> Logro) {
  RegistroProgreso& r = registro();
  for (const auto& logro : kLogros)
    if (Logro && *Logro == logro.clave) r.*logro.registro = true;
  // Saved even when no key matched: the message itself asks for a save.
  guardar();
}

void GameManager::CargarLogros() {
  host::SceneObject* panel = PanelLogros.get();
  LogrosScript* logros = panel ? panel->component<LogrosScript>() : nullptr;
  if (!logros) return;
  const RegistroProgreso& r = registro();
  for (const auto& logro : kLogros) logros->*logro.bandera = r.*logro.registro;
}

}  // namespace juegoquiz
