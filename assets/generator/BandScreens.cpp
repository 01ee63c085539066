// A band's screen, with its 25 tiles, and each question's own screen: the question, its four
// answers, the covers that lock it once answered, and its hint panel.
#include <string>

#include "assets/generator/SceneBuilder.h"

namespace scenegen {

using juegoquiz::nombrePorPregunta;
using juegoquiz::primeraDeBanda;

void SceneBuilder::bandScreen(int band) {
  const std::string screen(juegoquiz::kDificultades[static_cast<std::size_t>(band)].pantalla);
  json detailed = json::object();
  for (int i = 1; i <= juegoquiz::kPorBanda; ++i)
    detailed[nombrePorPregunta(juegoquiz::kDetallada, i)] =
        nombrePorPregunta(juegoquiz::kDetallada, primeraDeBanda(band) + i - 1);
  put(Node(screen, "Canvas", {0, kTopBar, kWidth, kScreenHeight})
          .hidden()
          .image("rect", kBackground)
          .component("PanelPreguntasScript", detailed));
  put(Node(screen + "Titulo", screen, {20, 14, 500, 50})
          .label(std::string("Nivel ") + kBandTitles[static_cast<std::size_t>(band)], 32, kGold,
                 "center", true));
  for (int i = 0; i < juegoquiz::kPorBanda; ++i) {
    const int n = primeraDeBanda(band) + i;
    const float x = 32 + static_cast<float>(i % 5) * 98;
    const float y = 84 + static_cast<float>(i / 5) * 98;
    const std::string tile = nombrePorPregunta(juegoquiz::kTarjeta, n);
    put(Node(tile, screen, {x, y, 84, 84})
            .image("roundrect", kSoftButton, true, 12)
            .label(std::to_string(n), 28, kWhite, "center", true)
            .button(json::array({call("SoundsManager", "SoundsManager", "IniciarSonidoBoton"),
                                 setActive(nombrePorPregunta(juegoquiz::kDetallada, n), true)})));
    put(Node(nombrePorPregunta(juegoquiz::kPalomaCorrecto, n), tile, {52, 4, 28, 28})
            .hidden()
            .image("tick", kGreen, false, 5));
    put(Node(nombrePorPregunta(juegoquiz::kPalomaIncorrecto, n), tile, {52, 4, 28, 28})
            .hidden()
            .image("cross", kRed, false, 5));
  }
  // Back to the selector through a screen-keeping reload, so the band marks and the
  // completion panel follow the stars earned meanwhile.
  put(button(screen + "Volver", screen, {20, 800, 200, 64}, "‹ Niveles",
             json::array({setActive(screen, false),
                          call("GameManager", "GameManager", "VerificarCanvasActivo")}),
             kSoftButton, true));
  for (int i = 0; i < juegoquiz::kPorBanda; ++i) question(screen, primeraDeBanda(band) + i);
}

void SceneBuilder::question(const std::string& screen, int n) {
  const content::Question& q = quiz_.preguntas[static_cast<std::size_t>(n - 1)];
  const std::string detail = nombrePorPregunta(juegoquiz::kDetallada, n);
  put(Node(detail, screen, {0, 0, kWidth, kScreenHeight})
          .hidden()
          .image("rect", kQuestionBackground));
  put(Node(nombrePorPregunta("Pregunta", n, "Numero"), detail, {20, 12, 500, 36})
          .label("Pregunta " + std::to_string(n), 22, kGold, "center", true));
  put(Node(nombrePorPregunta("Pregunta", n, "Texto"), detail, {30, 56, 480, 170})
          .label(q.texto, 27, kWhite));
  const std::string rightCode = std::to_string(n) + "co";
  const std::string wrongCode = std::to_string(n) + "in";
  for (int k = 0; k < 4; ++k) {
    const std::string name = nombrePorPregunta("Pregunta", n, "Respuesta" + std::to_string(k + 1));
    put(button(name, detail, {50, 246 + static_cast<float>(k) * 94, 440, 80},
               q.respuestas[static_cast<std::size_t>(k)],
               json::array({call("GameManager", "GameManager", "Respuesta",
                                 k == q.correcta ? rightCode : wrongCode)})));
  }
  answerCovers(detail, n);
  put(button(nombrePorPregunta("Pregunta", n, "Volver"), detail, {20, 800, 200, 64}, "‹ Volver",
             json::array({call(screen, "PanelPreguntasScript", "DesactivarPreguntas")}),
             kSoftButton, true));
  hintPanel(detail, n);
}

// The covers lie over the answers, so an answered question cannot be answered again.
void SceneBuilder::answerCovers(const std::string& detail, int n) {
  const content::Question& q = quiz_.preguntas[static_cast<std::size_t>(n - 1)];
  const std::string& rightAnswer = q.respuestas[static_cast<std::size_t>(q.correcta)];
  const std::string right = nombrePorPregunta(juegoquiz::kBloqueadaCorrecto, n);
  put(Node(right, detail, {36, 236, 468, 390})
          .hidden()
          .image("roundrect", Color{0.16f, 0.50f, 0.30f, 0.96f}, true, 20)
          .component("PantallasCorrectoIncorrectoScript",
                     {{"Correcto", true},
                      {"SonidoCorrectoPrefab", "SonidoCorrectoPrefab"},
                      {"InCorrecto", false}}));
  put(Node(right + "Marca", right, {194, 40, 80, 80}).image("tick", kWhite, false, 12));
  put(Node(right + "Texto", right, {20, 140, 428, 60})
          .label("¡Correcto!", 36, kWhite, "center", true));
  put(Node(right + "Respuesta", right, {20, 210, 428, 120}).label(rightAnswer, 26, kWhite));
  const std::string wrong = nombrePorPregunta(juegoquiz::kBloqueadaIncorrecto, n);
  put(Node(wrong, detail, {36, 236, 468, 390})
          .hidden()
          .image("roundrect", Color{0.58f, 0.16f, 0.18f, 0.96f}, true, 20)
          .component("PantallasCorrectoIncorrectoScript",
                     {{"Correcto", false},
                      {"InCorrecto", true},
                      {"SonidoInCorrectoPrefab", "SonidoInCorrectoPrefab"}}));
  put(Node(wrong + "Marca", wrong, {194, 40, 80, 80}).image("cross", kWhite, false, 12));
  put(Node(wrong + "Texto", wrong, {20, 140, 428, 60})
          .label("Incorrecto", 36, kWhite, "center", true));
  put(Node(wrong + "Consejo", wrong, {20, 210, 428, 120})
          .label("Recupera la estrella en el minijuego del menú y vuelve a intentarlo.", 22,
                 kWhite));
}

// The hint button and its panel. The panel veils the question while it waits; the reveal
// makes it clear and lets taps through, so the player can answer with the hint in view.
void SceneBuilder::hintPanel(const std::string& detail, int n) {
  const content::Question& q = quiz_.preguntas[static_cast<std::size_t>(n - 1)];
  const std::string panel = nombrePorPregunta("PanelPistaSolucion", n, "");
  const std::string loading = nombrePorPregunta("LoadingCircle", n, "");
  const std::string answer = nombrePorPregunta("Respuesta", n, "");
  const std::string back = nombrePorPregunta("BotonVolver", n, "");
  const std::string recover = nombrePorPregunta("BotonRecuperarMonedas", n, "");
  const std::string close = nombrePorPregunta("BotonCerrar", n, "");
  put(button(nombrePorPregunta("Pregunta", n, "Pista"), detail, {320, 800, 200, 64}, "Pista",
             json::array({call("SoundsManager", "SoundsManager", "IniciarSonidoBoton"),
                          setActive(panel, true), setActive(loading, true), setActive(close, true),
                          call(panel, "PistaSolucionScript", "Color100"),
                          call(panel, "PistaSolucionScript", "SolicitarSolucion")}),
             kGold));
  put(Node(nombrePorPregunta("Pregunta", n, "PistaIcono"),
           nombrePorPregunta("Pregunta", n, "Pista"), {14, 14, 36, 36})
          .image("bulb", kWhite, false));
  put(Node(panel, detail, {0, 0, kWidth, kScreenHeight})
          .hidden()
          .image("rect", Color{1, 1, 1, 100.0f / 255.0f})
          .component("PistaSolucionScript", {{"PanelPistaSolucion", panel}, {"BotonCerrar", close}})
          .component("PanelSolucionScript", {{"Respuesta", answer},
                                             {"LoadingCircle", loading},
                                             {"PanelPistaSolucion", panel},
                                             {"BotonVolver", back},
                                             {"BotonRecuperarMonedas", recover},
                                             {"SoundsManager", "SoundsManager"}}));
  put(Node(loading, panel, {210, 330, 120, 120}).image("spinner", kButton, false, 10));
  put(Node(loading + "Texto", loading, {-120, 130, 360, 40})
          .label("Buscando la respuesta…", 22, kBox, "center", true));
  put(Node(answer, panel, {30, 640, 480, 140})
          .hidden()
          .image("roundrect", Color{0.98f, 0.86f, 0.40f, 0.97f}, false, 16)
          .label(q.solucion, 24, Color{0.15f, 0.12f, 0.05f}, "center", true));
  put(button(back, panel, {20, 800, 200, 64}, "Cerrar pista",
             json::array({setActive(panel, false)}), kSoftButton, true)
          .hidden());
  put(button(recover, panel, {320, 800, 200, 64}, "Recuperar ★",
             json::array(
                 {setActive(panel, false), call("GameManager", "GameManager", "IniciarMinijuego")}),
             kGreen)
          .hidden());
  put(button(close, panel, {170, 520, 200, 64}, "Cancelar",
             json::array({call(panel, "PistaSolucionScript", "DetenerCoroutines"),
                          setActive(panel, false)}),
             kDanger, true));
}

}  // namespace scenegen
