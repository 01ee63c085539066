// A band's screen, with its 25 tiles, and each question's own screen: the question, its four
// answers, the covers that lock it once answered, and its hint panel.
#include <string>

#include "assets/generator/SceneBuilder.h"

namespace scenegen {

using juegoquiz::nombrePorPregunta;
using juegoquiz::primeraDeBanda;

namespace {

// Where the hint's answer appears, below the answer buttons and the covers: the waiting
// state takes the same place, so the hint never hides any part of the question.
constexpr Rect kAnswerCard{30, 640, 480, 140};
// The answer buttons, one below the other, and the cover over them and the card below them
// that says how the answer went.
constexpr float kAnswerPitch = 80;
constexpr Rect kFirstAnswer{50, 214, 440, 70};
constexpr Rect kCover{36, 206, 468, 426};
// How far the cover reaches beyond the answers, left and above: its parts keep their places
// about the answers in both arrangements.
constexpr float kCoverLeft = kFirstAnswer.x - kCover.x;
constexpr float kCoverTop = kFirstAnswer.y - kCover.y;
constexpr Rect answerRect(Rect first, int k) {
  return {first.x, first.y + static_cast<float>(k) * kAnswerPitch, first.w, first.h};
}
Rect answerRect(int k) {
  return answerRect(kFirstAnswer, k);
}

// A level's board on a wide screen: its title, progress and way back on the left, the 25
// tiles in a grid of five by five on the right, as tall as the screen allows.
namespace wide_board {
constexpr float kColumnWidth = 440;
constexpr Rect kTitle{kWideMargin, 40, kColumnWidth, 50};
constexpr Rect kProgress{kWideMargin, 100, kColumnWidth, 36};
constexpr Rect kCompleted{kWideMargin, 142, kColumnWidth, 50};
constexpr float kTile = 80;
constexpr float kTilePitch = 90;
constexpr float kGrid = 4 * kTilePitch + kTile;
constexpr float kGridLeft = kWideWidth - kWideMargin - kGrid;
constexpr float kGridTop = (kWideScreenHeight - kGrid) / 2;
constexpr Rect tile(int i) {
  return {kGridLeft + static_cast<float>(i % 5) * kTilePitch,
          kGridTop + static_cast<float>(i / 5) * kTilePitch, kTile, kTile};
}
// On the tile's top right corner: above the number's line, and within the gaps to the tiles
// above and beside.
constexpr Rect kBadge{kTile - 24, -9, 32, 32};
}  // namespace wide_board

// A question on a wide screen: its number, its text and the hint's card below them on the
// left, with the way back and the hint's button at the foot; the four answers on the right,
// under their cover with the card that says how the answer went, as in portrait. The hint's
// card takes the room between the text and the buttons, where the notices come too.
namespace wide_question {
constexpr float kColumnWidth = 440;
constexpr Rect kNumber{kWideMargin, 12, kColumnWidth, 36};
constexpr Rect kText{kWideMargin, 52, kColumnWidth, 150};
constexpr Rect kAnswersCover{kWideWidth - kWideMargin - kCover.w, 12, kCover.w, kCover.h};
constexpr Rect kTopAnswer{kAnswersCover.x + kCoverLeft, kAnswersCover.y + kCoverTop, kFirstAnswer.w,
                          kFirstAnswer.h};
// The hint's sentence is centred on its card from edge to edge, as in portrait: a width at
// which no line of it rounds past the card's rounded edges (the readability check reads every
// question's).
constexpr Rect kAnswerCard{kWideMargin, 214, 430, 150};
// Inside the waiting card: the spinner, what it says and its Cancelar at the bottom right.
constexpr Rect kSpinner{20, 35, 80, 80};
constexpr Rect kWaiting{116, 16, 310, 44};
constexpr Rect kCancel{kAnswerCard.x + kAnswerCard.w - 14 - 166, kAnswerCard.y + 74, 166, 64};
constexpr Rect kBack = kWideBack;
// Right under the card's right edge.
constexpr Rect kHint{kAnswerCard.x + kAnswerCard.w - 200, kWideBack.y, 200, 64};
}  // namespace wide_question

}  // namespace

void SceneBuilder::bandScreen(int band) {
  const std::string screen(juegoquiz::kDificultades[static_cast<std::size_t>(band)].pantalla);
  json detailed = json::object();
  for (int i = 1; i <= juegoquiz::kPorBanda; ++i)
    detailed[nombrePorPregunta(juegoquiz::kDetallada, i)] =
        nombrePorPregunta(juegoquiz::kDetallada, primeraDeBanda(band) + i - 1);
  put(Node(screen, "Canvas", kScreen)
          .wide(kWideScreen)
          .hidden()
          .image("rect", kBackground)
          .transition("slideRight", "fade")
          .component("PanelPreguntasScript", detailed));
  put(Node(screen + "Titulo", screen, {20, 14, 500, 50})
          .wide(wide_board::kTitle)
          .label(std::string("Nivel ") + kBandNames[static_cast<std::size_t>(band)], 32, kGold,
                 "center", true));
  for (int i = 0; i < juegoquiz::kPorBanda; ++i) {
    const int n = primeraDeBanda(band) + i;
    const float x = 32 + static_cast<float>(i % 5) * 98;
    const float y = 84 + static_cast<float>(i / 5) * 98;
    const std::string tile = nombrePorPregunta(juegoquiz::kTarjeta, n);
    put(Node(tile, screen, {x, y, 84, 84})
            .wide(wide_board::tile(i))
            .image("roundrect", kSoftButton, true, 12)
            .label(std::to_string(n), 28, kWhite, "center", true)
            .button(json::array({call("SoundsManager", "SoundsManager", "IniciarSonidoBoton"),
                                 setActive(nombrePorPregunta(juegoquiz::kDetallada, n), true)}))
            .feel(kSoftButton));
    // The tick and the cross tint the whole tile by its result, its number on it, with a
    // badge on the top right corner, clear of the number (three digits wide from 100 on).
    // Taps go through to the tile.
    for (const bool right : {true, false}) {
      const std::string mark =
          nombrePorPregunta(right ? juegoquiz::kPalomaCorrecto : juegoquiz::kPalomaIncorrecto, n);
      put(Node(mark, tile, {0, 0, 84, 84})
              .wide({0, 0, wide_board::kTile, wide_board::kTile})
              .hidden()
              .image("roundrect", right ? kRightCard : kWrongCard, false, 12)
              .label(std::to_string(n), 28, kWhite, "center", true));
      put(Node(mark + "Insignia", mark, {60, -10, 34, 34})
              .wide(wide_board::kBadge)
              .image(right ? "badge_tick" : "badge_cross", right ? kGreen : kRed, false));
    }
  }
  // The board's progress: answered so far, and a word once every answer is right.
  json ticks = json::array(), answered = json::array();
  for (int i = 0; i < juegoquiz::kPorBanda; ++i) {
    const int n = primeraDeBanda(band) + i;
    ticks.push_back(nombrePorPregunta(juegoquiz::kPalomaCorrecto, n));
    answered.push_back(nombrePorPregunta(juegoquiz::kPalomaCorrecto, n));
    answered.push_back(nombrePorPregunta(juegoquiz::kPalomaIncorrecto, n));
  }
  const std::string perBand = "/" + std::to_string(juegoquiz::kPorBanda);
  put(Node(screen + "Progreso", screen, {20, 584, 500, 36})
          .wide(wide_board::kProgress)
          .label("Respondidas: 0" + perBand, 22, kSoftText)
          .drawText({{"countShown", answered}, {"format", "Respondidas: {n}" + perBand}}));
  put(Node(screen + "Completado", screen, {20, 626, 500, 50})
          .wide(wide_board::kCompleted)
          .label("¡Nivel completado!", 30, kGold, "center", true)
          .drawIf({{"allShown", ticks}}));
  // Back to the selector through a screen-keeping reload, so the band marks and the
  // completion panel follow the stars earned meanwhile.
  put(button(screen + "Volver", screen, {20, 800, 200, 64}, "‹ Niveles",
             json::array({setActive(screen, false),
                          call("GameManager", "GameManager", "VerificarCanvasActivo")}),
             kSoftButton, true)
          .wide(kWideBack));
  for (int i = 0; i < juegoquiz::kPorBanda; ++i) question(screen, primeraDeBanda(band) + i);
}

void SceneBuilder::question(const std::string& screen, int n) {
  const content::Question& q = quiz_.preguntas[static_cast<std::size_t>(n - 1)];
  const std::string detail = nombrePorPregunta(juegoquiz::kDetallada, n);
  put(Node(detail, screen, {0, 0, kWidth, kScreenHeight})
          .wide({0, 0, kWideWidth, kWideScreenHeight})
          .hidden()
          .image("rect", kQuestionBackground)
          // Faded, not scaled: a whole screen growing would draw its texts and smoothed
          // shapes anew at every size, frame after frame; a fade reuses them.
          .transition("fade", "fade"));
  put(Node(nombrePorPregunta("Pregunta", n, "Numero"), detail, {20, 12, 500, 36})
          .wide(wide_question::kNumber)
          .label("Pregunta " + std::to_string(n), 22, kGold, "center", true));
  put(Node(nombrePorPregunta("Pregunta", n, "Texto"), detail, {30, 56, 480, 150})
          .wide(wide_question::kText)
          .label(q.texto, 27, kWhite));
  const std::string rightCode = std::to_string(n) + "co";
  const std::string wrongCode = std::to_string(n) + "in";
  for (int k = 0; k < 4; ++k) {
    const std::string name = nombrePorPregunta("Pregunta", n, "Respuesta" + std::to_string(k + 1));
    const Rect r = answerRect(k);
    put(button(name, detail, {r.x, r.y, r.w, r.h}, q.respuestas[static_cast<std::size_t>(k)],
               json::array({call("GameManager", "GameManager", "Respuesta",
                                 k == q.correcta ? rightCode : wrongCode)}))
            .wide(answerRect(wide_question::kTopAnswer, k))
            .chosen(k == q.correcta ? kGreen : kRed));
  }
  answerCovers(detail, n);
  put(button(nombrePorPregunta("Pregunta", n, "Volver"), detail, {20, 800, 200, 64}, "‹ Volver",
             json::array({call(screen, "PanelPreguntasScript", "DesactivarPreguntas")}),
             kSoftButton, true)
          .wide(wide_question::kBack));
  hintPanel(detail, n);
}

// The covers lie over the answers, so an answered question cannot be answered again. Each
// only dims them: the answers stay in view beneath it, the right one marked green on top, and
// a card below them says how it went.
void SceneBuilder::answerCovers(const std::string& detail, int n) {
  const content::Question& q = quiz_.preguntas[static_cast<std::size_t>(n - 1)];
  // After an answer, one tap goes on: to the level's next question, or from its last one back
  // to the board.
  json next = json::array(
      {call("SoundsManager", "SoundsManager", "IniciarSonidoBoton"), setActive(detail, false)});
  if (juegoquiz::bandaDe(n + 1) == juegoquiz::bandaDe(n) && n < juegoquiz::kPreguntas)
    next.push_back(setActive(nombrePorPregunta(juegoquiz::kDetallada, n + 1), true));
  const std::string& rightAnswer = q.respuestas[static_cast<std::size_t>(q.correcta)];
  const Rect right = answerRect(q.correcta);
  struct Cover {
    const juegoquiz::NombreConNumero& name;
    bool correct;
    Color card;
    const char* mark;
    const char* title;
    const char* advice;
  };
  for (const Cover& c : {Cover{juegoquiz::kBloqueadaCorrecto, true, kRightCard, "tick",
                               "¡Correcto!", "Una estrella más."},
                         Cover{juegoquiz::kBloqueadaIncorrecto, false, kWrongCard, "cross",
                               "Incorrecto", "Recupérala en el minijuego del menú."}}) {
    const std::string cover = nombrePorPregunta(c.name, n);
    json fields = {{"Correcto", c.correct}, {"InCorrecto", !c.correct}};
    fields[c.correct ? "SonidoCorrectoPrefab" : "SonidoInCorrectoPrefab"] =
        c.correct ? "SonidoCorrectoPrefab" : "SonidoInCorrectoPrefab";
    put(Node(cover, detail, kCover)
            .wide(wide_question::kAnswersCover)
            .hidden()
            .image("rect", kAnsweredDim)
            .transition("fade", "fade")
            .component("PantallasCorrectoIncorrectoScript", fields));
    put(Node(cover + "Respuesta", cover, {right.x - kCover.x, right.y - kCover.y, right.w, right.h})
            .image("roundrect", kGreen, false, 14)
            .label(rightAnswer, 24, kWhite, "center", true));
    put(Node(cover + "RespuestaMarca", cover + "Respuesta", {right.w - 46, 17, 36, 36})
            .image("tick", kWhite, false, 5));
    const std::string card = cover + "Tarjeta";
    put(Node(card, cover, {0, kCover.h - 100, kCover.w, 100})
            .image("roundrect", c.card, false, 18)
            .transition("scale", "none", 0.22f, "outBack"));
    put(Node(card + "Marca", card, {16, 22, 56, 56}).image(c.mark, kWhite, false, 8));
    put(Node(card + "Texto", card, {86, 8, 206, 40}).label(c.title, 28, kWhite, "left", true));
    put(Node(card + "Consejo", card, {86, 48, 206, 46}).label(c.advice, 18, kWhite, "left"));
    put(button(cover + "Siguiente", card, {300, 18, 154, 64}, "Siguiente ›", next, kSoftButton));
  }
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
             kGold)
          .wide(wide_question::kHint)
          // White would not read on gold: the caption and its bulb are dark.
          .label("Pista", 24, kDarkText, "center", true));
  put(Node(nombrePorPregunta("Pregunta", n, "PistaIcono"),
           nombrePorPregunta("Pregunta", n, "Pista"), {14, 14, 36, 36})
          .image("bulb", kDarkText, false));
  put(Node(panel, detail, {0, 0, kWidth, kScreenHeight})
          .wide({0, 0, kWideWidth, kWideScreenHeight})
          .hidden()
          .transition("fade", "fade")
          // The colour is the one the hint's own operations give it (white at 100/255); the
          // picture draws its alpha as black, so the panel darkens what it veils.
          .image("scrim", Color{1, 1, 1, 100.0f / 255.0f})
          .component("PistaSolucionScript", {{"PanelPistaSolucion", panel}, {"BotonCerrar", close}})
          .component("PanelSolucionScript", {{"Respuesta", answer},
                                             {"LoadingCircle", loading},
                                             {"PanelPistaSolucion", panel},
                                             {"BotonVolver", back},
                                             {"BotonRecuperarMonedas", recover},
                                             {"SoundsManager", "SoundsManager"}}));
  // The waiting state is a card of its own, where the revealed answer will appear: below the
  // answers and the covers, so that nothing of the question is hidden while it waits.
  put(Node(loading, panel, kAnswerCard)
          .wide(wide_question::kAnswerCard)
          .image("roundrect", kBox, false, 16));
  put(Node(loading + "Giro", loading, {24, 30, 80, 80})
          .wide(wide_question::kSpinner)
          .image("spinner", kButton, false, 9));
  put(Node(loading + "Texto", loading, {124, 16, 340, 44})
          .wide(wide_question::kWaiting)
          .label("Buscando la respuesta…", 22, kWhite, "left", true));
  put(Node(answer, panel, kAnswerCard)
          .wide(wide_question::kAnswerCard)
          .hidden()
          .transition("scale", "none", 0.22f, "outBack")
          .image("roundrect", kHintCard, false, 16)
          .label(q.solucion, 24, Color{0.15f, 0.12f, 0.05f}, "center", true));
  put(button(back, panel, {20, 800, 200, 64}, "Cerrar pista",
             json::array({setActive(panel, false)}), kSoftButton, true)
          .wide(wide_question::kBack)
          .hidden());
  put(button(recover, panel, {320, 800, 200, 64}, "Recuperar ★",
             json::array(
                 {setActive(panel, false), call("GameManager", "GameManager", "IniciarMinijuego")}),
             kGreen)
          .wide(wide_question::kHint)
          .hidden());
  // Inside the waiting card, and gone with it.
  put(button(close, panel, {kAnswerCard.x + 300, kAnswerCard.y + 66, 166, 64}, "Cancelar",
             json::array({call(panel, "PistaSolucionScript", "DetenerCoroutines"),
                          setActive(panel, false)}),
             kDanger, true)
          .wide(wide_question::kCancel));
}

}  // namespace scenegen
