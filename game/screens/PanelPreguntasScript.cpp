#include "game/screens/PanelPreguntasScript.h"

#include "game/TablasDelJuego.h"

namespace juegoquiz {

void PanelPreguntasScript::DesactivarPreguntas() {
  // Hidden ones too: hiding is idempotent, so there is nothing to check first.
  for (const host::ObjectRef& pregunta : PreguntaDetallada) pregunta.setShown(false);
}

host::ComponentClass PanelPreguntasScript::tabla() {
  using C = PanelPreguntasScript;
  host::ClassBuilder<C> clase("PanelPreguntasScript");
  for (int i = 1; i <= kPorBanda; ++i)
    clase.field(nombrePorPregunta(kDetallada, i), &C::PreguntaDetallada,
                static_cast<std::size_t>(i - 1));
  clase.method("DesactivarPreguntas", &C::DesactivarPreguntas);
  return clase.build();
}

}  // namespace juegoquiz
