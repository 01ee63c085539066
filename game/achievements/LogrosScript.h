// LogrosScript: the achievements panel, one per scene load on the object PanelLogros. Every
// frame in which the panel is shown it checks the progress record and awards what is due and
// not yet awarded on this panel; the award itself (record flag and save) belongs to the
// controller, reached by the named message "LogrosDesbloqueados". The nine panel flags are a
// copy of the record's, refreshed by GameManager::CargarLogros, so an achievement awarded in
// an earlier load or process is never awarded again.
//
// The check runs every frame: it allocates nothing and reads the codes in place.
#pragma once

#include "host/Component.h"
#include "host/Registry.h"
#include "host/SceneObject.h"

namespace juegoquiz {

struct MiembrosDeLogro;

class LogrosScript : public host::Component {
 public:
  void onUpdate() override;

  // Refreshes the panel flags from the record and shows the earned icons.
  void ComprobarLosLogrosEnLAUI();

  // The class as scene data sees it: the notices, the panel flags and the icons, each by its
  // name in kLogros, and ComprobarLosLogrosEnLAUI.
  static host::ComponentClass tabla();

  // Notices, shown on award; nothing in the game hides them.
  host::ObjectRef LogroCompletoModoFacil;
  host::ObjectRef LogroCompletoModoNormal;
  host::ObjectRef LogroCompletoModoDificil;
  host::ObjectRef LogroCompletoModoMuyDificil;
  host::ObjectRef LogroCompletoModoFanatico;
  host::ObjectRef LogroDesbloqueoDificultadNormal;
  host::ObjectRef LogroDesbloqueoDificultadDificil;
  host::ObjectRef LogroDesbloqueoDificultadMuyDificil;
  host::ObjectRef LogroDesbloqueoDificultadFanatico;

  // The panel's copy of the nine flags: true means awarded, never award again.
  bool CompletoModoFacil = false;
  bool CompletoModoNormal = false;
  bool CompletoModoDificil = false;
  bool CompletoModoMuyDificil = false;
  bool CompletoModoFanatico = false;
  bool DesbloqueoDificultadNormal = false;
  bool DesbloqueoDificultadDificil = false;
  bool DesbloqueoDificultadMuyDificil = false;
  bool DesbloqueoDificultadFanatico = false;

  // Earned and locked icons of achievements 1 to 9.
  host::ObjectRef Logro1, Logro2, Logro3, Logro4, Logro5, Logro6, Logro7, Logro8, Logro9;
  host::ObjectRef BloqueadoLogro1, BloqueadoLogro2, BloqueadoLogro3, BloqueadoLogro4,
      BloqueadoLogro5, BloqueadoLogro6, BloqueadoLogro7, BloqueadoLogro8, BloqueadoLogro9;

 private:
  void otorgar(const MiembrosDeLogro& logro);
};

}  // namespace juegoquiz
