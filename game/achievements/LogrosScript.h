// LogrosScript: the achievements panel, one per scene load on the object PanelLogros. Every
// frame in which the panel is shown it checks the progress record and awards what is due and
// not yet awarded on this panel; the award itself (record flag and save) belongs to the
// controller, reached by the named message "LogrosDesbloqueados". The nine panel flags are a
// copy of the record's, refreshed by GameManager::CargarLogros, so an achievement awarded in
// an earlier load or process is never awarded again.
//
// The check runs every frame: it allocates nothing and reads the codes in place.
#pragma once

#include <array>

#include "game/TablasDelJuego.h"
#include "host/Component.h"
#include "host/Registry.h"
#include "host/SceneObject.h"

namespace juegoquiz {

class LogrosScript : public host::Component {
 public:
  void onUpdate() override;

  // Refreshes the panel flags from the record and shows the earned icons.
  void ComprobarLosLogrosEnLAUI();

  // The class as scene data sees it: the notices, the panel flags and the icons, each by its
  // name in kLogros, and ComprobarLosLogrosEnLAUI.
  static host::ComponentClass tabla();

  // Each achievement's members at its position in kLogros, named there: its notice (shown on
  // award; nothing in the game hides it), the panel's copy of its flag (true: awarded, never
  // award again), and its earned and locked icons in the list.
  std::array<host::ObjectRef, kLogros.size()> Avisos{};      // kLogros[i].aviso
  std::array<bool, kLogros.size()> Completados{};            // kLogros[i].banderaPanel
  std::array<host::ObjectRef, kLogros.size()> Iconos{};      // kLogros[i].icono
  std::array<host::ObjectRef, kLogros.size()> Bloqueados{};  // kLogros[i].bloqueado

 private:
  void otorgar(std::size_t i);
};

}  // namespace juegoquiz
