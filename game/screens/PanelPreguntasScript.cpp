#include "game/screens/PanelPreguntasScript.h"

namespace juegoquiz {

void PanelPreguntasScript::DesactivarPreguntas() {
  // Hidden ones too: hiding is idempotent, so there is nothing to check first.
  for (const host::ObjectRef& pregunta : PreguntaDetallada) pregunta.setShown(false);
}

}  // namespace juegoquiz
