// Plays the shared button and prize sounds. A sound is a spawned copy of its template, which
// plays by itself when created and, as the scene sets it up, removes itself later; so every
// request is one more copy and overlapping sounds never cut each other off.
#pragma once

#include "host/Component.h"
#include "host/Registry.h"
#include "host/SceneObject.h"

namespace juegoquiz {

class SoundsManager : public host::Component {
 public:
  host::TemplateRef SonidoBotonPrebaf = nullptr;
  host::TemplateRef SonidoPremioPrefab = nullptr;

  void IniciarSonidoBoton();
  void IniciarSonidoPremio();

  // The class as scene data and named messages see it: its fields in the order of its data
  // model, and its operations by name.
  static host::ComponentClass tabla();
};

}  // namespace juegoquiz
