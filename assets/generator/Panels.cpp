// The minigame that gives lost stars back, and the achievements: their list, opened from the
// menu, and the notices that appear over the game as they are earned.
#include <array>
#include <string>
#include <string_view>

#include "assets/generator/SceneBuilder.h"

namespace scenegen {

namespace {

using juegoquiz::kLogros;

// Below the result card of a question, above its buttons (a level's board has no control
// there either): clear of the header, the question, its answers and every control.
constexpr float kNoticeTop = 712;
constexpr float kNoticeHeight = 56;
constexpr float kNoticeGap = 4;
// On a wide canvas, the room between a question's text and its buttons on the left (which a
// board leaves free too), clear of the answers and their cards on the right.
constexpr Rect kWideNotices{kWideMargin, kTopBar + 220, 430, 2 * kNoticeHeight + kNoticeGap};

// The minigame on a wide screen: the title, the help and the count on the left; the creature
// on the right, and in its place once it has burst the news above the control that takes the
// stars back, with the burst over them.
namespace wide_minigame {
constexpr float kColumnWidth = 480;
constexpr Rect kTitle{kWideMargin, 24, kColumnWidth, 50};
constexpr Rect kHelp{kWideMargin, 84, kColumnWidth, 60};
constexpr Rect kCount{kWideMargin + (kColumnWidth - 200) / 2, 150, 200, 90};
constexpr float kRightLeft = kWideMargin + kColumnWidth + kWideMargin;
constexpr float kRightWidth = kWideWidth - kWideMargin - kRightLeft;
constexpr float kRightCentre = kRightLeft + kRightWidth / 2;
constexpr float kCreatureSide = 240;
constexpr Rect kCreature{kRightCentre - kCreatureSide / 2, 40, kCreatureSide, kCreatureSide};
constexpr Rect kRecovered{kRightLeft, 110, kRightWidth, 44};
constexpr Rect kReopened{kRightLeft, kRecovered.y + 50, kRightWidth, 80};
constexpr Rect kClose{kRightCentre - 170, kReopened.y + kReopened.h + 20, 340, 80};
constexpr float kBurstSide = 320;
constexpr Rect kBurst{kRightCentre - kBurstSide / 2, kCreature.y + kCreature.h / 2 - kBurstSide / 2,
                      kBurstSide, kBurstSide};
}  // namespace wide_minigame

// The achievements on a wide canvas: the nine rows in two columns, read down the first and on
// down the second, with the closing control in the cell after the last.
namespace wide_achievements {
constexpr int kRows = 5;
constexpr float kInset = 16;
constexpr float kRowWidth = 426;
constexpr float kRowHeight = 66;
constexpr float kRowPitch = 74;
constexpr float kTop = 76;
constexpr float kColumnGap = 16;
constexpr Rect kBox = wideCentred(2 * kInset + 2 * kRowWidth + kColumnGap,
                                  kTop + kRows * kRowPitch - (kRowPitch - kRowHeight) + kInset);
constexpr Rect kTitle{20, 14, kBox.w - 40, 50};
constexpr Rect row(int i) {
  return {kInset + static_cast<float>(i / kRows) * (kRowWidth + kColumnGap),
          kTop + static_cast<float>(i % kRows) * kRowPitch, kRowWidth, kRowHeight};
}
// Beside the picture, to the row's right edge.
constexpr Rect kRowTitle{70, 4, kRowWidth - 80, 32};
constexpr Rect kRowDetail{70, 34, kRowWidth - 80, 28};
constexpr Rect close() {
  const Rect after = row(static_cast<int>(juegoquiz::kLogros.size()));
  return {after.x + (after.w - 200) / 2, after.y + 1, 200, 64};
}
}  // namespace wide_achievements

// The band that an opening achievement's threshold opens.
std::size_t openedBand(const juegoquiz::Logro& logro) {
  for (std::size_t b = 0; b < juegoquiz::kDificultades.size(); ++b)
    if (juegoquiz::kDificultades[b].estrellas == logro.estrellas) return b;
  return 0;
}

// How each achievement reads in the list and on its notice, in kLogros order: every one
// built from the band's one name, so that all of them read the same way.
std::string achievementTitle(std::size_t i) {
  const juegoquiz::Logro& logro = kLogros[i];
  if (logro.banda != juegoquiz::kSinBanda)
    return std::string(kBandTitles[static_cast<std::size_t>(logro.banda)]) + " perfecto";
  return "Nivel " + std::string(kBandNames[openedBand(logro)]);
}

std::string achievementDetail(std::size_t i) {
  const juegoquiz::Logro& logro = kLogros[i];
  if (logro.banda != juegoquiz::kSinBanda)
    return "Las " + std::to_string(juegoquiz::kPorBanda) + " preguntas de " +
           kBandNames[static_cast<std::size_t>(logro.banda)] + " bien";
  return "Llega a " + std::to_string(logro.estrellas) + " estrellas";
}

}  // namespace

void SceneBuilder::minigame() {
  // Below the header, whose star counts stay in view while the player wins them back.
  put(Node("CanvasMiniJuego", "", kScreen)
          .wide(kWideScreen)
          .hidden()
          .transition("fade", "fade")
          .image("rect", Color{0.07f, 0.16f, 0.14f})
          .audio("explosion")
          .animator(json::array({
              // Each tap swells the count that falls; the creature itself squeezes under the
              // finger (its pressed look).
              {{"name", "Toca"},
               {"kind", "trigger"},
               {"target", "TextVecesTocado"},
               {"tween", {{"scale", {1.35, 1}}, {"duration", 0.18}, {"ease", "outCubic"}}}},
              {{"name", "Explota"},
               {"kind", "bool"},
               {"effect", "burst"},
               {"target", "CriaturaFiguras"},
               {"shows", "BotonCerrarMiniJuego"}},
              {{"name", "ResetJuego"},
               {"kind", "trigger"},
               {"effect", "popin"},
               {"target", "CriaturaFiguras"}},
          }))
          .component("MiniJuegoScript", {{"Canvas", "Canvas"},
                                         {"CanvasMiniJuego", "CanvasMiniJuego"},
                                         {"PrebafSounTouchFinger", "PrebafSounTouchFinger"},
                                         {"TextVecesTocado", "TextVecesTocado"},
                                         {"GameManager", "GameManager"}}));
  put(Node("MiniJuegoTitulo", "CanvasMiniJuego", {20, 14, 500, 60})
          .wide(wide_minigame::kTitle)
          .label("¡Recupera tus estrellas!", 34, kGold, "center", true));
  // The help and the count go once the creature has burst (the closing control is shown).
  const json counting = {{"noneShown", {"BotonCerrarMiniJuego"}}};
  put(Node("MiniJuegoAyuda", "CanvasMiniJuego", {20, 76, 500, 60})
          .wide(wide_minigame::kHelp)
          .label("Toca a la criatura hasta que explote", 22, kSoftText)
          .drawIf(counting));
  put(Node("TextVecesTocado", "CanvasMiniJuego", {170, 136, 200, 90})
          .wide(wide_minigame::kCount)
          .label("50", 64, kWhite, "center", true)
          .drawIf(counting));
  creatureStages();
  put(button("BotonCerrarMiniJuego", "CanvasMiniJuego", {100, 560, 340, 80},
             "¡Recuperar estrellas!",
             json::array({call("CanvasMiniJuego", "MiniJuegoScript", "CerrarMiniJuegoCompletado")}),
             kGreen)
          .wide(wide_minigame::kClose)
          .hidden());
  // Shown with the closing control, once the creature has burst: the burst itself, over the
  // creature, then the news.
  put(Node("MiniJuegoExplosion", "BotonCerrarMiniJuego", {-10, -360, 360, 360})
          // Screen places, made relative to the control that they come and go with.
          .wide(relativeTo(wide_minigame::kBurst, wide_minigame::kClose))
          .image("burst", kGold, false)
          .moving(1));
  put(Node("MiniJuegoRecuperadas", "BotonCerrarMiniJuego", {-80, -54, 500, 44})
          .wide(relativeTo(wide_minigame::kRecovered, wide_minigame::kClose))
          .label("¡Tus estrellas perdidas vuelven!", 24, kGold, "center", true)
          .drawText(
              {{"textOf", "EstrellasPerdidasText"}, {"format", "Estrellas recuperadas: {text}"}}));
  // And what comes next: the questions answered wrong open again, to be answered anew.
  for (const bool one : {true, false}) {
    const json count = one ? json{{"label", "EstrellasPerdidasText"}, {"atMost", 1}}
                           : json{{"label", "EstrellasPerdidasText"}, {"atLeast", 2}};
    put(Node(one ? "MiniJuegoSeAbreUna" : "MiniJuegoSeAbren", "BotonCerrarMiniJuego",
             {-80, 96, 500, 70})
            .wide(relativeTo(wide_minigame::kReopened, wide_minigame::kClose))
            .label("", 20, kSoftText)
            .drawText({{"textOf", "EstrellasPerdidasText"},
                       {"format", one ? "Al recuperarla, se abre de nuevo {text} pregunta para "
                                        "que la respondas otra vez."
                                      : "Al recuperarlas, se abren de nuevo {text} preguntas "
                                        "para que las respondas otra vez."}})
            .drawIf(count));
  }
  put(button("BotonVolverMiniJuego", "CanvasMiniJuego", {20, 800, 200, 64}, "‹ Volver",
             json::array({call("CanvasMiniJuego", "MiniJuegoScript", "BotonVolver"),
                          setActive("CanvasMiniJuego", false)}),
             kSoftButton, true)
          .wide(kWideBack));
}

// The creature in three stages as the count falls, each drawn while the count is in its range;
// the three together are the button that takes the taps, and sink under the finger as one.
void SceneBuilder::creatureStages() {
  const Color creature{0.55f, 0.36f, 0.90f};
  put(Node("CriaturaFiguras", "CanvasMiniJuego", {150, 240, 240, 240})
          .wide(wide_minigame::kCreature)
          .button(json::array({call("CanvasMiniJuego", "MiniJuegoScript", "TocarGrub")}))
          .feel(creature));
  put(Node("Criatura", "CriaturaFiguras", {0, 0, 240, 240})
          .image("creature", creature, false)
          .drawIf({{"label", "TextVecesTocado"}, {"atLeast", 34}}));
  put(Node("CriaturaPreocupada", "CriaturaFiguras", {0, 0, 240, 240})
          .image("creature_worried", creature, false)
          .drawIf({{"label", "TextVecesTocado"}, {"atLeast", 17}, {"atMost", 33}}));
  put(Node("CriaturaAPuntoDeExplotar", "CriaturaFiguras", {0, 0, 240, 240})
          .image("creature_bursting", creature, false)
          .drawIf({{"label", "TextVecesTocado"}, {"atMost", 16}}));
}

void SceneBuilder::achievementsPanel() {
  json fields = json::object();
  for (const juegoquiz::Logro& l : kLogros)
    for (const std::string_view name : {l.aviso, l.icono, l.bloqueado})
      fields[std::string(name)] = std::string(name);
  // Shown during play, with no picture of its own, so awards happen as they are earned and
  // their notices appear over every screen.
  put(Node("PanelLogros", "", kWholeCanvas)
          .wide(kWideWholeCanvas)
          .component("LogrosScript", fields));
  put(veil("ListaLogros", "PanelLogros"));
  put(box("ListaLogrosCaja", "ListaLogros", {30, 60, 480, 840}).wide(wide_achievements::kBox));
  put(Node("ListaLogrosTitulo", "ListaLogrosCaja", {20, 14, 440, 50})
          .wide(wide_achievements::kTitle)
          .label("Logros", 32, kGold, "center", true));
  for (std::size_t i = 0; i < kLogros.size(); ++i) {
    const juegoquiz::Logro& l = kLogros[i];
    const float y = 76 + static_cast<float>(i) * 74;
    const std::string row = "FilaLogro" + std::to_string(i + 1);
    put(Node(row, "ListaLogrosCaja", {16, y, 448, 66})
            .wide(wide_achievements::row(static_cast<int>(i)))
            .image("roundrect", kSoftButton, false, 12));
    put(Node(std::string(l.icono), row, {10, 9, 48, 48}).hidden().image("trophy", kGold, false));
    put(Node(std::string(l.bloqueado), row, {10, 9, 48, 48}).image("lock", kGrey, false));
    put(Node(row + "Titulo", row, {70, 4, 370, 32})
            .wide(wide_achievements::kRowTitle)
            .label(achievementTitle(i), 21, kWhite, "left", true));
    put(Node(row + "Detalle", row, {70, 34, 370, 28})
            .wide(wide_achievements::kRowDetail)
            .label(achievementDetail(i), 18, kSoftText, "left"));
  }
  put(button("ListaLogrosCerrar", "ListaLogrosCaja", {140, 752, 200, 64}, "Cerrar",
             json::array({setActive("ListaLogros", false)}), kSoftButton, true)
          .wide(wide_achievements::close()));
  // The notices leave the header's counters in view as they change, and every control of the
  // question they come after. They stack in the order they come, each sliding in with a sound
  // and fading before it goes; one answer earns two at most (the band it completes and the
  // threshold it reaches).
  put(Node("Avisos", "PanelLogros", {40, kNoticeTop, 460, 2 * kNoticeHeight + kNoticeGap})
          .wide(kWideNotices)
          .stack(kNoticeGap));
  for (std::size_t i = 0; i < kLogros.size(); ++i) {
    const juegoquiz::Logro& l = kLogros[i];
    const std::string notice(l.aviso);
    Node n(notice, "Avisos", {0, 0, 460, kNoticeHeight});
    n.wide({0, 0, kWideNotices.w, kNoticeHeight}).hidden().showSound("premio");
    put(n.transition("slideBottom", "fade", 0.25f)
            .removalFade(0.4f)
            .image("roundrect", kNoticeCard, false, 14)
            .component("DestruirObjetoScript"));
    put(Node(notice + "Icono", notice, {10, 8, 40, 40}).image("trophy", kWhite, false));
    put(Node(notice + "Texto", notice, {60, 3, 390, 50})
            .wide({60, 3, kWideNotices.w - 70, 50})
            .label("¡Logro desbloqueado!\n" + achievementTitle(i), 18, kDarkText, "left", true));
  }
}

// The completed game: a trophy in a shower of confetti. The button takes the panel away.
void SceneBuilder::completionPanel() {
  const std::string panel = "PanelJuegoCompletado";
  put(veil(panel, "Canvas").showSound("premio"));
  put(Node(panel + "Confeti", panel, kWholeCanvas)
          .wide(kWideWholeCanvas)
          .image("confetti", kGold, false)
          .moving(3));
  put(box(panel + "Caja", panel, {50, 250, 440, 460})
          .wide(wideCentred(440, 460))
          .transition("scale", "none", 0.3f, "outBack"));
  put(Node(panel + "Trofeo", panel + "Caja", {150, 24, 140, 140}).image("trophy", kGold, false));
  put(Node(panel + "Titulo", panel + "Caja", {20, 176, 400, 50})
          .label("¡Juego completado!", 30, kGold, "center", true));
  put(Node(panel + "Mensaje", panel + "Caja", {20, 232, 400, 120})
          .label("Has conseguido " + std::to_string(juegoquiz::kEstrellasJuegoCompletado) +
                     " estrellas. ¡Eres un auténtico fanático del saber!",
                 22, kWhite));
  put(button(panel + "Aceptar", panel + "Caja", {120, 370, 200, 64}, "Cerrar",
             json::array({setActive(panel, false),
                          call("GameManager", "GameManager", "DestruirPantallaJuegoCompletado")}),
             kGreen, true));
}

}  // namespace scenegen
