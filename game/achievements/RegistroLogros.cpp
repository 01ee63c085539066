#include "game/achievements/RegistroLogros.h"

#include <string>

#include "game/achievements/Logros.h"
#include "game/achievements/LogrosScript.h"

namespace juegoquiz {

void registrarLogros(host::Registry& registry) {
  host::ClassBuilder<LogrosScript> clase("LogrosScript");
  // The panel flags are settable too: all of the panel's members are public fields, though
  // start-up overwrites them from the record.
  for (const Logro& l : kLogros) clase.field(std::string(l.aviso.nombre), l.aviso.objeto);
  for (const Logro& l : kLogros) clase.field(std::string(l.nombreBandera), l.bandera);
  for (const Logro& l : kLogros) clase.field(std::string(l.icono.nombre), l.icono.objeto);
  for (const Logro& l : kLogros) clase.field(std::string(l.bloqueado.nombre), l.bloqueado.objeto);
  clase.method("ComprobarLosLogrosEnLAUI", &LogrosScript::ComprobarLosLogrosEnLAUI);
  registry.add(clase.build());
}

}  // namespace juegoquiz
