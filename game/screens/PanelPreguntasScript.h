// Closes every detailed question screen of one question panel at once. Which 25 screens a
// panel holds is scene data; a band holds 25 questions, so every panel has 25 slots.
#pragma once

#include <array>
#include <cstddef>

#include "game/progress/Preguntas.h"
#include "host/Component.h"
#include "host/Registry.h"
#include "host/SceneObject.h"

namespace juegoquiz {

class PanelPreguntasScript : public host::Component {
 public:
  // Pregunta{i}Detallada at [i - 1]; the names come from nombrePorPregunta.
  std::array<host::ObjectRef, static_cast<std::size_t>(kPorBanda)> PreguntaDetallada{};

  void DesactivarPreguntas();

  // The class as scene data and named messages see it: its fields in the order of its data
  // model, and its operations by name.
  static host::ComponentClass tabla();
};

}  // namespace juegoquiz
