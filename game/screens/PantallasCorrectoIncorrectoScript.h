// The sound of a result screen: plays when the screen is first shown. Start-up runs once per
// component, so showing the same screen again later stays silent.
#pragma once

#include "host/Component.h"
#include "host/Registry.h"
#include "host/SceneObject.h"

namespace juegoquiz {

class PantallasCorrectoIncorrectoScript : public host::Component {
 public:
  bool Correcto = false;
  host::TemplateRef SonidoCorrectoPrefab = nullptr;
  bool InCorrecto = false;
  host::TemplateRef SonidoInCorrectoPrefab = nullptr;

  void onStart() override;

  // The class as scene data and named messages see it: its fields in the order of its data
  // model, and its operations by name.
  static host::ComponentClass tabla();
};

}  // namespace juegoquiz
