#include "assets/generator/Scene.h"

#include <string>

#include "assets/generator/SceneBuilder.h"

namespace scenegen {

namespace {

// "20, 40, 60 y 100": the stars that open the bands after the first.
std::string bandThresholds() {
  const auto& bands = juegoquiz::kDificultades;
  std::string text;
  for (std::size_t b = 1; b < bands.size(); ++b) {
    if (b > 1) text += b + 1 == bands.size() ? " y " : ", ";
    text += std::to_string(bands[b].estrellas);
  }
  return text;
}

}  // namespace

json SceneBuilder::build() {
  managers();
  canvas();
  minigame();
  achievementsPanel();
  soundTemplates();
  // The canvas's height has always been written as a whole number, its width as a decimal.
  return {{"scene", std::string(juegoquiz::kNombreEscena)},
          {"canvas", {kWidth, static_cast<int>(kHeight)}},
          {"objects", objects_},
          {"templates", templates_}};
}

Node SceneBuilder::button(const std::string& name, const std::string& parent,
                          std::initializer_list<float> rect, const std::string& caption, json calls,
                          Color c, bool back) {
  Node n(name, parent, rect);
  n.image("roundrect", c, true, 14)
      .label(caption, 24, kWhite, "center", true)
      .button(std::move(calls), back);
  return n;
}

void SceneBuilder::modal(const std::string& name, const std::string& title,
                         const std::string& message, json accept, const std::string& acceptCaption,
                         bool withCancel, Color acceptColour) {
  put(Node(name, "Canvas", {0, 0, kWidth, kHeight}).hidden().image("rect", kVeil));
  put(Node(name + "Caja", name, {50, 300, 440, 340}).image("roundrect", kBox, true, 20));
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
    accept.insert(accept.begin(), close[0]);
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
  put(Node("Canvas", "", {0, 0, kWidth, kHeight}).image("rect", kBackground));
  menu();
  selector();
  for (int b = 0; b < juegoquiz::kBandas; ++b) bandScreen(b);
  topBar();
  modal("PanelFaltanEstrellas", "Te faltan estrellas",
        "Responde bien más preguntas para abrir este nivel: " + bandThresholds() +
            " estrellas abren los niveles siguientes.",
        json::array(), "Aceptar", false, kButton);
  modal("PanelNoHayEstrellasParaRecuperar", "Nada que recuperar",
        "No has perdido ninguna estrella. ¡Sigue así!", json::array(), "Aceptar", false, kButton);
  modal("PanelConfirmarBorrar", "¿Borrar la partida?",
        "Perderás todas tus estrellas, respuestas y logros. No se puede deshacer.",
        json::array({call("GameManager", "GameManager", "BorrarPartida")}), "Borrar", true,
        kDanger);
  moreGames();
  modal("PanelJuegoCompletado", "¡Juego completado!",
        "Has conseguido " + std::to_string(juegoquiz::kEstrellasJuegoCompletado) +
            " estrellas. ¡Eres un auténtico fanático del saber!",
        json::array({call("GameManager", "GameManager", "DestruirPantallaJuegoCompletado")}),
        "Cerrar", false, kGreen);
}

void SceneBuilder::topBar() {
  put(Node("BarraSuperior", "Canvas", {0, 0, kWidth, kTopBar}).image("rect", kBar));
  put(Node("IconoEstrellasGanadas", "BarraSuperior", {18, 16, 38, 38}).image("star", kGold, false));
  put(Node("EstrellasGanadasText", "BarraSuperior", {64, 10, 110, 50})
          .label("0", 28, kWhite, "left", true));
  put(Node("IconoEstrellasPerdidas", "BarraSuperior", {180, 16, 38, 38})
          .image("star", kGrey, false));
  put(Node("EstrellasPerdidasText", "BarraSuperior", {226, 10, 110, 50})
          .label("0", 28, kSoftText, "left", true));
  put(Node("BarraTitulo", "BarraSuperior", {330, 10, 190, 50})
          .label(quiz_.titulo, 24, kGold, "right", true));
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
