#include "assets/generator/Scene.h"

#include <string>

#include "assets/generator/SceneBuilder.h"
#include "input/FrontEndLink.h"

namespace scenegen {

json SceneBuilder::build() {
  managers();
  canvas();
  minigame();
  achievementsPanel();
  importPanel();
  soundTemplates();
  // The canvas's height has always been written as a whole number, its width as a decimal.
  return {{"scene", std::string(juegoquiz::kNombreEscena)},
          {"canvas", {kWidth, static_cast<int>(kHeight)}},
          {"wideCanvas", {static_cast<int>(kWideWidth), static_cast<int>(kWideHeight)}},
          {"objects", objects_},
          {"templates", templates_}};
}

Node SceneBuilder::button(const std::string& name, const std::string& parent,
                          std::initializer_list<float> rect, const std::string& caption, json calls,
                          Color c, bool back) {
  Node n(name, parent, rect);
  n.image("roundrect", c, true, 14)
      .label(caption, 24, kWhite, "center", true)
      .button(std::move(calls), back)
      .feel(c);
  return n;
}

Node SceneBuilder::veil(const std::string& name, const std::string& parent) {
  Node n(name, parent, kWholeCanvas);
  n.wide(kWideWholeCanvas).hidden().image("rect", kVeil).transition("fade", "fade");
  return n;
}

Node SceneBuilder::box(const std::string& name, const std::string& parent,
                       std::initializer_list<float> rect) {
  Node n(name, parent, rect);
  n.image("roundrect", kBox, true, 20).transition("scale", "none");
  return n;
}

void SceneBuilder::modal(const std::string& name, const std::string& title,
                         const std::string& message, json accept, const std::string& acceptCaption,
                         bool withCancel, Color acceptColour) {
  put(veil(name, "Canvas"));
  put(box(name + "Caja", name, {50, 300, 440, 340}).wide(wideCentred(440, 340)));
  put(Node(name + "Titulo", name + "Caja", {20, 20, 400, 50})
          .label(title, 28, kGold, "center", true));
  put(Node(name + "Mensaje", name + "Caja", {20, 80, 400, 140}).label(message, 22, kWhite));
  json close = json::array({setActive(name, false)});
  if (withCancel) {
    put(button(name + "Aceptar", name + "Caja", {230, 250, 190, 64}, acceptCaption,
               std::move(accept), acceptColour));
    put(button(name + "Cancelar", name + "Caja", {20, 250, 190, 64}, "Cancelar", close, kSoftButton,
               true));
  } else {
    accept.elements().insert(accept.elements().begin(), close[0]);
    put(button(name + "Aceptar", name + "Caja", {120, 250, 200, 64}, acceptCaption,
               std::move(accept), acceptColour, true));
  }
}

// The objects of GameManager, CargarYGuardar, SoundsManager and MasJuegosScript, whose fields
// name the objects they reach: every such object carries its field's name.
void SceneBuilder::managers() {
  json fields = {
      {"EstrellasGanadasText", "EstrellasGanadasText"},
      {"EstrellasPerdidasText", "EstrellasPerdidasText"},
      {"CanvasMiniJuego", "CanvasMiniJuego"},
      {"PanelLogros", "PanelLogros"},
      {"PanelNoHayEstrellasParaRecuperar", "PanelNoHayEstrellasParaRecuperar"},
      {"PanelFaltanEstrellas", "PanelFaltanEstrellas"},
      {"PanelJuegoCompletado", "PanelJuegoCompletado"},
      {"Canvas", "Canvas"},
  };
  for (const juegoquiz::PantallaRecordada& p : juegoquiz::kPantallasRecordadas)
    fields[std::string(p.nombre)] = std::string(p.nombre);
  for (const juegoquiz::Dificultad& b : juegoquiz::kDificultades) {
    if (b.abierta.empty()) continue;
    fields[std::string(b.abierta)] = std::string(b.abierta);
    fields[std::string(b.cerrada)] = std::string(b.cerrada);
  }
  for (int n = 1; n <= juegoquiz::kPreguntas; ++n) {
    for (const juegoquiz::NombreConNumero* part :
         {&juegoquiz::kPalomaCorrecto, &juegoquiz::kPalomaIncorrecto, &juegoquiz::kDetallada,
          &juegoquiz::kTarjeta, &juegoquiz::kBloqueadaCorrecto, &juegoquiz::kBloqueadaIncorrecto}) {
      const std::string name = juegoquiz::nombrePorPregunta(*part, n);
      fields[name] = name;
    }
  }
  put(Node("GameManager", "", {0, 0, 0, 0})
          .component("GameManager", fields)
          .component("CargarYGuardar"));
  put(Node("SoundsManager", "", {0, 0, 0, 0})
          .component("SoundsManager", {{"SonidoBotonPrebaf", "SonidoBotonPrebaf"},
                                       {"SonidoPremioPrefab", "SonidoPremioPrefab"}}));
  put(Node("MasJuegos", "", {0, 0, 0, 0}).component("MasJuegosScript", {{"Android", true}}));
}

void SceneBuilder::canvas() {
  put(Node("Canvas", "", kWholeCanvas).wide(kWideWholeCanvas).image("rect", kBackground));
  menu();
  selector();
  for (int b = 0; b < juegoquiz::kBandas; ++b) bandScreen(b);
  topBar();
  modal("PanelFaltanEstrellas", "Te faltan estrellas", "", json::array(), "Aceptar", false,
        kButton);
  // One sentence per locked band, picked by the band's button before its request.
  for (int b = 1; b < juegoquiz::kBandas; ++b) {
    const std::size_t i = static_cast<std::size_t>(b);
    put(Node(lackingStarsMessage(b), "PanelFaltanEstrellasCaja", {20, 80, 400, 140})
            .hidden()
            .label("El nivel " + std::string(kBandNames[i]) + " se abre con " +
                       std::to_string(juegoquiz::kDificultades[i].estrellas) +
                       " estrellas. Responde bien más preguntas para ganarlas.",
                   22, kWhite));
  }
  modal("PanelNoHayEstrellasParaRecuperar", "Nada que recuperar",
        "No has perdido ninguna estrella. ¡Sigue así!", json::array(), "Aceptar", false, kButton);
  savePanel();  // below its own question before erasing
  modal("PanelConfirmarBorrar", "¿Borrar la partida?",
        "Perderás todas tus estrellas, respuestas y logros. No se puede deshacer.",
        json::array({call("GameManager", "GameManager", "BorrarPartida")}), "Borrar", true,
        kDanger);
  moreGames();
  completionPanel();
}

// The stars earned and lost, each with its caption, so that a new player can tell the grey
// star counts the ones lost. The game's title is the menu's alone.
void SceneBuilder::topBar() {
  put(Node("BarraSuperior", "Canvas", {0, 0, kWidth, kTopBar})
          .wide({0, 0, kWideWidth, kTopBar})
          .image("rect", kBar));
  put(Node("IconoEstrellasGanadas", "BarraSuperior", {18, 8, 34, 34}).image("star", kGold, false));
  put(Node("EstrellasGanadasText", "BarraSuperior", {60, 4, 110, 40})
          .label("0", 28, kWhite, "left", true));
  put(Node("EstrellasGanadasCaption", "BarraSuperior", {18, 42, 180, 26})
          .label("Estrellas ganadas", 18, kSoftText, "left"));
  put(Node("IconoEstrellasPerdidas", "BarraSuperior", {200, 8, 34, 34})
          .image("star", kGrey, false));
  put(Node("EstrellasPerdidasText", "BarraSuperior", {242, 4, 110, 40})
          .label("0", 28, kSoftText, "left", true));
  put(Node("EstrellasPerdidasCaption", "BarraSuperior", {200, 42, 180, 26})
          .label("Estrellas perdidas", 18, kSoftText, "left"));
  // While nothing can be kept, on every screen, where no control is; the save's panel says why.
  // At the header's right end in both arrangements.
  put(Node("SinGuardar", "BarraSuperior", {392, 10, 136, 50})
          .wide({kWideWidth - 148, 10, 136, 50})
          .image("roundrect", shaded(kDanger, -0.35f), false, 12)
          .label("Sin guardar", 19, kWhite, "center", true)
          .drawIf({{"value", input::kStorageProblem}}));
}

void SceneBuilder::soundTemplates() {
  struct Sound {
    const char* name;
    const char* clip;
    float seconds;
  };
  for (const Sound& s :
       {Sound{"SonidoBotonPrebaf", "boton", 1.0f}, Sound{"SonidoCorrectoPrefab", "correcto", 1.5f},
        Sound{"SonidoInCorrectoPrefab", "incorrecto", 1.5f},
        Sound{"PrebafSounTouchFinger", "toque", 0.5f}}) {
    addTemplate(Node(s.name, "", {0, 0, 0, 0})
                    .audio(s.clip)
                    .component("DestruirSoundScript",
                               {{"Sonido", s.name}, {"TiempoParaDestruir", s.seconds}}));
  }
  addTemplate(Node("SonidoPremioPrefab", "", {0, 0, 0, 0})
                  .audio("premio")
                  .component("DestruirObjetoScript"));
}

json buildScene(const content::Quiz& quiz) {
  return SceneBuilder(quiz).build();
}

}  // namespace scenegen
