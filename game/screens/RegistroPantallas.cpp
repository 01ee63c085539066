// Fields are declared in the order of each class's data model; scene data and named messages
// reach these classes only through what is listed here.
#include "game/screens/RegistroPantallas.h"

#include "game/progress/Preguntas.h"
#include "game/screens/DestruirObjetoScript.h"
#include "game/screens/DestruirSoundScript.h"
#include "game/screens/MasJuegosScript.h"
#include "game/screens/MiniJuegoScript.h"
#include "game/screens/PanelPreguntasScript.h"
#include "game/screens/PanelSolucionScript.h"
#include "game/screens/PantallasCorrectoIncorrectoScript.h"
#include "game/screens/PistaSolucionScript.h"
#include "game/screens/SoundsManager.h"

namespace juegoquiz {

namespace {

host::ComponentClass claseMiniJuego() {
  using C = MiniJuegoScript;
  return host::ClassBuilder<C>("MiniJuegoScript")
      .field("Canvas", &C::Canvas)
      .field("CanvasMiniJuego", &C::CanvasMiniJuego)
      .field("PrebafSounTouchFinger", &C::PrebafSounTouchFinger)
      .field("TextVecesTocado", &C::TextVecesTocado)
      .field("GameManager", &C::GameManager)
      .method("ResetearVecesTocado", &C::ResetearVecesTocado)
      .method("IniciaMiniJuego", &C::IniciaMiniJuego)
      .method("BotonVolver", &C::BotonVolver)
      .method("TocarGrub", &C::TocarGrub)
      .method("CerrarMiniJuegoCompletado", &C::CerrarMiniJuegoCompletado)
      .build();
}

host::ComponentClass clasePistaSolucion() {
  using C = PistaSolucionScript;
  return host::ClassBuilder<C>("PistaSolucionScript")
      .field("PanelPistaSolucion", &C::PanelPistaSolucion)
      .field("BotonCerrar", &C::BotonCerrar)
      .method("SolicitarSolucion", &C::SolicitarSolucion)
      .method("DetenerCoroutines", &C::DetenerCoroutines)
      .method("Color255", &C::Color255)
      .method("Color100", &C::Color100)
      .build();
}

host::ComponentClass clasePanelSolucion() {
  using C = PanelSolucionScript;
  return host::ClassBuilder<C>("PanelSolucionScript")
      .field("Respuesta", &C::Respuesta)
      .field("LoadingCircle", &C::LoadingCircle)
      .field("PanelPistaSolucion", &C::PanelPistaSolucion)
      .field("BotonVolver", &C::BotonVolver)
      .field("BotonRecuperarMonedas", &C::BotonRecuperarMonedas)
      .field("SoundsManager", &C::SoundsManager)
      .method("MostrarSolucion", &C::MostrarSolucion)
      .build();
}

host::ComponentClass claseSoundsManager() {
  using C = SoundsManager;
  return host::ClassBuilder<C>("SoundsManager")
      .field("SonidoBotonPrebaf", &C::SonidoBotonPrebaf)
      .field("SonidoPremioPrefab", &C::SonidoPremioPrefab)
      .method("IniciarSonidoBoton", &C::IniciarSonidoBoton)
      .method("IniciarSonidoPremio", &C::IniciarSonidoPremio)
      .build();
}

host::ComponentClass clasePantallasCorrectoIncorrecto() {
  using C = PantallasCorrectoIncorrectoScript;
  return host::ClassBuilder<C>("PantallasCorrectoIncorrectoScript")
      .field("Correcto", &C::Correcto)
      .field("SonidoCorrectoPrefab", &C::SonidoCorrectoPrefab)
      .field("InCorrecto", &C::InCorrecto)
      .field("SonidoInCorrectoPrefab", &C::SonidoInCorrectoPrefab)
      .build();
}

// No fields: its delay is fixed in code, so scene data that names one is rejected.
host::ComponentClass claseDestruirObjeto() {
  return host::ClassBuilder<DestruirObjetoScript>("DestruirObjetoScript").build();
}

host::ComponentClass claseDestruirSound() {
  using C = DestruirSoundScript;
  return host::ClassBuilder<C>("DestruirSoundScript")
      .field("Sonido", &C::Sonido)
      .field("TiempoParaDestruir", &C::TiempoParaDestruir)
      .build();
}

host::ComponentClass clasePanelPreguntas() {
  using C = PanelPreguntasScript;
  host::ClassBuilder<C> clase("PanelPreguntasScript");
  for (int i = 1; i <= kPorBanda; ++i)
    clase.field(nombrePorPregunta("Pregunta", i, "Detallada"), &C::PreguntaDetallada,
                static_cast<std::size_t>(i - 1));
  clase.method("DesactivarPreguntas", &C::DesactivarPreguntas);
  return clase.build();
}

host::ComponentClass claseMasJuegos() {
  using C = MasJuegosScript;
  host::ClassBuilder<C> clase("MasJuegosScript");
  clase.field("Android", &C::Android);
  for (const JuegoDeLaTienda& juego : kMasJuegos)
    clase.method(std::string(juego.operacion), juego.metodo);
  return clase.build();
}

}  // namespace

void registrarPantallas(host::Registry& registry) {
  registry.add(claseMiniJuego());
  registry.add(clasePistaSolucion());
  registry.add(clasePanelSolucion());
  registry.add(claseSoundsManager());
  registry.add(clasePantallasCorrectoIncorrecto());
  registry.add(claseDestruirObjeto());
  registry.add(claseDestruirSound());
  registry.add(clasePanelPreguntas());
  registry.add(claseMasJuegos());
}

}  // namespace juegoquiz
