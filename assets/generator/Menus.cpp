// The main menu, the band selector and the store links.
#include <array>
#include <string>
#include <string_view>

#include "assets/generator/SceneBuilder.h"
#include "input/FrontEndLink.h"

namespace scenegen {

namespace {

const std::string kMenu(juegoquiz::kMenuPrincipal);
const std::string kSelector(juegoquiz::kSelectorDeDificultad);
constexpr const char* kSpeakerShape = "speaker";
constexpr const char* kMutedShape = "speaker_muted";
// One picture per game of the store, in kMasJuegos order.
constexpr std::array<const char*, juegoquiz::kMasJuegos.size()> kGameIcons{
    "globe", "flask", "film_reel", "book", "music_note"};

// "Brisquel Quiz" for "com.Pellovant.Brisquel": the app's name is the end of its package.
std::string appName(std::string_view package) {
  return std::string(package.substr(package.rfind('.') + 1)) + " Quiz";
}

// The menu on a wide screen: the title, its line and the sound control stacked in a column on
// the left, in the middle of the screen's height; on the right "Jugar" across the first row and
// the four other buttons in two columns below it, with the foot below them.
namespace wide_menu {
constexpr float kTitleWidth = 330;
constexpr float kTitleHeight = 90;
constexpr float kLineHeight = 40;
constexpr float kSoundSide = 68;
constexpr float kSoundGap = 30;  // between the line and the sound control
constexpr float kTitleTop =
    (kWideScreenHeight - (kTitleHeight + kLineHeight + kSoundGap + kSoundSide)) / 2;
constexpr Rect kTitle{kWideMargin, kTitleTop, kTitleWidth, kTitleHeight};
constexpr Rect kLine{kWideMargin, kTitleTop + kTitleHeight, kTitleWidth, kLineHeight};
// The build's version, small, in the gap between the line and the sound control.
constexpr Rect kVersion{kWideMargin, kLine.y + kLineHeight, kTitleWidth, 26};
constexpr Rect kSound{kWideMargin + (kTitleWidth - kSoundSide) / 2,
                      kLine.y + kLineHeight + kSoundGap, kSoundSide, kSoundSide};
constexpr float kButtonWidth = 280;
constexpr float kButtonHeight = 66;
constexpr float kColumnGap = 14;
constexpr float kRowGap = 14;
constexpr int kRows = 3;
constexpr float kFootGap = 20;
constexpr float kFootHeight = 84;  // the page's longest notice, in two lines
constexpr float kButtonsLeft = kWideWidth - kWideMargin - (2 * kButtonWidth + kColumnGap);
constexpr float kButtonsHeight = kRows * kButtonHeight + (kRows - 1) * kRowGap;
constexpr float kButtonsTop = (kWideScreenHeight - (kButtonsHeight + kFootGap + kFootHeight)) / 2;
constexpr Rect kFoot{kButtonsLeft, kButtonsTop + kButtonsHeight + kFootGap,
                     2 * kButtonWidth + kColumnGap, kFootHeight};
// What the foot holds, at their portrait sizes: the word after an erase, the update's offer.
constexpr Rect kErased{kFoot.x + (kFoot.w - 420) / 2, kFoot.y + 6, 420, 56};
constexpr Rect kUpdate{kFoot.x, kFoot.y, kFoot.w, 70};
// "Jugar" across both columns of the first row; the i-th of the others, row by row below it.
constexpr Rect kPlay{kButtonsLeft, kButtonsTop, 2 * kButtonWidth + kColumnGap, kButtonHeight};
constexpr Rect button(int i) {
  return {kButtonsLeft + static_cast<float>(i % 2) * (kButtonWidth + kColumnGap),
          kButtonsTop + static_cast<float>(i / 2 + 1) * (kButtonHeight + kRowGap), kButtonWidth,
          kButtonHeight};
}
}  // namespace wide_menu

// A level's button on the selector: its name in the middle, what it holds on the left of its
// foot, and on the right its progress or what opens it, and its star or lock above them. The
// parts on the right keep to the button's right edge, whatever its width.
namespace level_button {
constexpr float kCardHeight = 112;
constexpr float kTallWidth = 460;
constexpr float kGridWidth = 440;  // two a row, in the wide arrangement
constexpr float kTextInset = 20;
constexpr float kMarkInset = 16;
constexpr float kMarkSide = 48;
constexpr Rect atRight(float width, float inset, float y, float w, float h) {
  return {width - inset - w, y, w, h};
}
constexpr Rect progress(float width) {
  return atRight(width, kTextInset, 72, 180, 30);
}
constexpr Rect mark(float width) {
  return atRight(width, kMarkInset, 14, kMarkSide, kMarkSide);
}
constexpr Rect need(float width) {
  return atRight(width, kTextInset, 72, 240, 30);
}
}  // namespace level_button

// The selector on a wide screen: its title across the top, the five levels in a grid of two
// columns and three rows, and the way back in the grid's last cell.
namespace wide_selector {
constexpr int kColumns = 2;
constexpr float kColumnGap = 20;
constexpr float kRowGap = 12;
constexpr Rect kTitle{kWideMargin, 12, kWideWidth - 2 * kWideMargin, 50};
constexpr float kGridTop = 72;
constexpr float kGridLeft =
    (kWideWidth - (kColumns * level_button::kGridWidth + (kColumns - 1) * kColumnGap)) / 2;
constexpr Rect cell(int i) {
  return {kGridLeft + static_cast<float>(i % kColumns) * (level_button::kGridWidth + kColumnGap),
          kGridTop + static_cast<float>(i / kColumns) * (level_button::kCardHeight + kRowGap),
          level_button::kGridWidth, level_button::kCardHeight};
}
constexpr Rect back() {
  const Rect last = cell(juegoquiz::kBandas);
  return {last.x, last.y + (last.h - kWideBack.h) / 2, kWideBack.w, kWideBack.h};
}
}  // namespace wide_selector

// The store's games on a wide canvas: two columns of buttons, wide enough for a name beside
// its picture, and the closing control in the cell after the last game.
namespace wide_more_games {
constexpr float kButtonWidth = 330;
constexpr float kButtonHeight = 72;
constexpr float kInset = 20;
constexpr float kColumnGap = 16;
constexpr float kRowPitch = 86;
constexpr float kTop = 80;
constexpr int kCells = static_cast<int>(juegoquiz::kMasJuegos.size()) + 1;
constexpr int kRows = (kCells + 1) / 2;
constexpr float kBoxWidth = 2 * kInset + 2 * kButtonWidth + kColumnGap;
constexpr float kBoxHeight =
    kTop + static_cast<float>(kRows - 1) * kRowPitch + kButtonHeight + kInset;
constexpr Rect kTitle{kInset, 16, kBoxWidth - 2 * kInset, 50};
constexpr Rect cell(int i) {
  return {kInset + static_cast<float>(i % 2) * (kButtonWidth + kColumnGap),
          kTop + static_cast<float>(i / 2) * kRowPitch, kButtonWidth, kButtonHeight};
}
constexpr Rect close() {
  const Rect last = cell(kCells - 1);
  return {last.x + (last.w - 200) / 2, last.y + (last.h - 64) / 2, 200, 64};
}
}  // namespace wide_more_games

// The save's panel on a wide canvas, in two halves under the title: what the save holds (at
// its portrait places) and what the front end has to say on the left; how the save moves or
// where it lives, and erasing it, on the right, as wide as the ways' own buttons; the closing
// control in the middle of the foot.
namespace wide_save {
constexpr Rect kBox = wideCentred(880, 500);
constexpr float kHalf = kBox.w / 2;
constexpr Rect kTitle{20, 16, kBox.w - 40, 50};
constexpr Rect kSaying{20, 180, kHalf - 20, 110};
// The transfer's and the folder's parts keep their places inside it: 30 in, 400 wide.
constexpr Rect kWays{kHalf - 20, 70, kHalf, 220};
constexpr Rect kErase{kWays.x + 30, 310, 400, 64};
// The privacy policy: what the game keeps of the player, beside erasing it.
constexpr Rect kPrivacy{30, 310, kHalf - 60, 64};
constexpr Rect kClose{(kBox.w - 200) / 2, kBox.h - 84, 200, 64};
}  // namespace wide_save

}  // namespace

std::string SceneBuilder::lackingStarsMessage(int band) {
  return "PanelFaltanEstrellas" +
         std::string(juegoquiz::kDificultades[static_cast<std::size_t>(band)].pantalla)
             .substr(std::string_view("Dificultad").size());
}

void SceneBuilder::menu() {
  // The menu's quiet music plays while the menu shows, and stops on every other screen.
  put(Node(kMenu, "Canvas", kScreen)
          .wide(kWideScreen)
          .image("rect", kBackground)
          .transition("fade", "fade")
          .loopingAudio("musica"));
  put(Node("MenuTitulo", kMenu, {20, 30, 500, 90})
          .wide(wide_menu::kTitle)
          .label(quiz_.titulo, 56, kGold, "center", true));
  // The title answers taps without looking like a button: the hidden full unlock.
  put(Node("MenuTituloSecreto", kMenu, {20, 30, 500, 90})
          .wide(wide_menu::kTitle)
          .image("rect", kInvisible)
          .button(
              json::array({call("GameManager", "GameManager", "DesbloquearTodasLasEstrellas")})));
  put(Node("MenuSubtitulo", kMenu, {20, 120, 500, 40})
          .wide(wide_menu::kLine)
          .label(std::to_string(juegoquiz::kPreguntas) + " preguntas en " +
                     std::to_string(juegoquiz::kBandas) + " niveles",
                 22, kSoftText));
  // Which build this is, as `juegoquiz --version` and the page say it, so that a player's
  // report can name it.
  put(Node("MenuVersion", kMenu, {20, 160, 500, 26})
          .wide(wide_menu::kVersion)
          .label("versión " JUEGOQUIZ_VERSION, 18, kGrey));
  const std::string sounds = "SoundsManager";
  auto withSound = [&](json calls) {
    calls.elements().insert(calls.elements().begin(),
                            call(sounds, "SoundsManager", "IniciarSonidoBoton"));
    return calls;
  };
  // "Jugar" first and largest, what a player comes for; the other main choices below it, and
  // what touches the player's data (the save, erasing it, the privacy policy) on "Tu partida".
  put(button("BotonJugar", kMenu, {60, 190, 420, 96}, "Jugar",
             withSound(json::array({setActive(kSelector, true), setActive(kMenu, false)})), kGreen)
          .label("Jugar", 36, kWhite, "center", true)
          .wide(wide_menu::kPlay));
  float y = 306;
  int order = 0;
  auto row = [&](const char* name, const char* caption, json calls, Color c = kButton) {
    put(button(name, kMenu, {80, y, 380, 66}, caption, withSound(std::move(calls)), c)
            .wide(wide_menu::button(order++)));
    y += 80;
  };
  row("BotonLogros", "Logros",
      json::array({setActive("ListaLogros", true),
                   call("PanelLogros", "LogrosScript", "ComprobarLosLogrosEnLAUI")}));
  row("BotonRecuperarEstrellas", "Recuperar estrellas",
      json::array({call("GameManager", "GameManager", "IniciarMinijuego")}));
  row("BotonMasJuegos", "Más juegos", json::array({setActive("PanelMasJuegos", true)}),
      kSoftButton);
  row("BotonTuPartida", "Tu partida", json::array({setActive("PanelTuPartida", true)}),
      kSoftButton);
  // Sound on and off: the front end answers the button's request and says which it is now,
  // and the button shows the one picture of the two that matches.
  put(Node("BotonSonido", kMenu, {236, 700, 68, 68})
          .wide(wide_menu::kSound)
          .image("roundrect", kSoftButton, true, 14)
          .button(withSound(json::array({request(input::kSwitchSound)})))
          .feel(kSoftButton));
  put(Node("IconoSonido", "BotonSonido", {12, 12, 44, 44})
          .image(kSpeakerShape, kWhite, false)
          .drawIf({{"noValue", input::kMuted}}));
  put(Node("IconoSilencio", "BotonSonido", {12, 12, 44, 44})
          .image(kMutedShape, kSoftText, false)
          .drawIf({{"value", input::kMuted}}));
  // The foot of the menu, clear of every control, says what just happened: the game was
  // erased (the reload after an erase lands here), or what the front end has to say (an
  // import taken). A new version waiting is offered there too, when nothing else is said.
  put(Node("PartidaBorrada", kMenu, {60, 790, 420, 56})
          .wide(wide_menu::kErased)
          .image("roundrect", kRightCard, false, 14)
          .label("Partida borrada", 22, kWhite, "center", true)
          .drawIf({{"reloadedWithin", 2.5},
                   {"reloadedBy", "GameManager.BorrarPartida"},
                   {"noneShown", {"PanelJuegoCompletado"}}}));
  // Tall enough for the page's longest notice, in three lines.
  put(Node("AvisoMenu", kMenu, {30, 784, 480, 84})
          .wide(wide_menu::kFoot)
          .image("roundrect", kBox, false, 14)
          .label("", 20, kWhite, "center", true)
          .drawText({{"value", input::kNotice}})
          .drawIf({{"value", input::kNotice}, {"noneShown", {"PanelTuPartida"}}}));
  put(button("BotonActualizar", kMenu, {30, 784, 480, 70}, "Versión nueva: toca para empezarla",
             json::array({request(input::kUpdate)}), kButton)
          .wide(wide_menu::kUpdate)
          .drawIf({{"value", input::kUpdateReady}, {"noValue", input::kNotice}}));
}

// The player's save: what it holds, where it lives or how it moves to another device, and
// erasing it. Which of the two middle parts shows is the front end's: the window and the driver
// say where the folder is, the page offers the file's export and import.
void SceneBuilder::savePanel() {
  const std::string panel = "PanelTuPartida";
  const std::string box = panel + "Caja";
  put(veil(panel, "Canvas"));
  put(SceneBuilder::box(box, panel, {40, 100, 460, 760}).wide(wide_save::kBox));
  put(Node(panel + "Titulo", box, {20, 16, 420, 50})
          .wide(wide_save::kTitle)
          .label("Tu partida", 30, kGold, "center", true));
  put(Node(panel + "Ganadas", box, {30, 76, 400, 30})
          .label("", 20, kWhite, "left")
          .drawText({{"textOf", "EstrellasGanadasText"}, {"format", "Estrellas ganadas: {text}"}}));
  put(Node(panel + "Perdidas", box, {30, 108, 400, 30})
          .label("", 20, kWhite, "left")
          .drawText(
              {{"textOf", "EstrellasPerdidasText"}, {"format", "Estrellas perdidas: {text}"}}));
  json marks = json::array();
  for (int n = 1; n <= juegoquiz::kPreguntas; ++n) {
    marks.push_back(juegoquiz::nombrePorPregunta(juegoquiz::kPalomaCorrecto, n));
    marks.push_back(juegoquiz::nombrePorPregunta(juegoquiz::kPalomaIncorrecto, n));
  }
  put(Node(panel + "Respondidas", box, {30, 140, 400, 30})
          .label("", 20, kWhite, "left")
          .drawText({{"countShown", marks},
                     {"format",
                      "Preguntas respondidas: {n} de " + std::to_string(juegoquiz::kPreguntas)}}));
  // The page: the file goes out as a download and comes in from the file picker.
  const std::string transfer = panel + "Copia";
  put(Node(transfer, box, {0, 184, 460, 220})
          .wide(wide_save::kWays)
          .drawIf({{"value", input::kSaveTransfer}}));
  put(Node(transfer + "Texto", transfer, {30, 0, 400, 60})
          .label("Lleva tu partida a otro dispositivo: exporta datos.dat e impórtalo allí.", 19,
                 kSoftText, "left"));
  put(button("BotonExportarPartida", transfer, {30, 70, 400, 64}, "Exportar partida",
             json::array({request(input::kExportSave)}), kButton));
  put(button("BotonImportarPartida", transfer, {30, 146, 400, 64}, "Importar partida",
             json::array({request(input::kImportSave)}), kButton));
  // The window: where the file is, and its folder opened in the file manager.
  const std::string folder = panel + "Carpeta";
  put(Node(folder, box, {0, 184, 460, 220})
          .wide(wide_save::kWays)
          .drawIf({{"value", input::kSaveFolder}}));
  put(Node(folder + "Texto", folder, {30, 0, 400, 30})
          .label("Se guarda en:", 19, kSoftText, "left"));
  put(Node(folder + "Ruta", folder, {30, 32, 400, 80})
          .label("", 18, kWhite, "left")
          .drawText({{"value", input::kSaveFolder}}));
  put(button("BotonAbrirCarpeta", folder, {30, 122, 400, 64}, "Abrir la carpeta",
             json::array({request(input::kOpenSaveFolder)}), kButton));
  // What the front end has to say: an export done, a file refused; and, while it lasts, that
  // nothing is kept.
  put(Node(panel + "Aviso", box, {20, 414, 420, 80})
          .wide(wide_save::kSaying)
          .label("", 19, kGold, "center", true)
          .drawText({{"value", input::kNotice}})
          .drawIf({{"value", input::kNotice}}));
  put(Node(panel + "SinGuardar", box, {20, 414, 420, 80})
          .wide(wide_save::kSaying)
          .label("", 19, kWarning, "center", true)
          .drawText({{"value", input::kStorageProblem}})
          .drawIf({{"value", input::kStorageProblem}, {"noValue", input::kNotice}}));
  put(button("BotonPrivacidad", box, {30, 510, 400, 64}, "Privacidad",
             json::array({call("GameManager", "GameManager", "AbrirUrl")}), kSoftButton)
          .wide(wide_save::kPrivacy));
  put(button("BotonBorrarPartida", box, {30, 586, 400, 64}, "Borrar partida",
             json::array({setActive("PanelConfirmarBorrar", true)}), kDanger)
          .wide(wide_save::kErase));
  put(button(panel + "Cerrar", box, {130, 670, 200, 64}, "Cerrar",
             json::array({setActive(panel, false)}), kSoftButton, true)
          .wide(wide_save::kClose));
}

// The page's question before an import replaces the save: it stands over everything while the
// page has a file waiting for the player's yes, and goes when the front end has the answer.
void SceneBuilder::importPanel() {
  const std::string panel = "PanelConfirmarImportar";
  put(Node(panel, "", kWholeCanvas)
          .wide(kWideWholeCanvas)
          .image("rect", kVeil)
          .drawIf({{"value", input::kImportOffer}}));
  const std::string box = panel + "Caja";
  put(SceneBuilder::box(box, panel, {40, 280, 460, 380}).wide(wideCentred(460, 380)));
  put(Node(panel + "Titulo", box, {20, 20, 420, 50})
          .label("¿Importar esta partida?", 28, kGold, "center", true));
  put(Node(panel + "Mensaje", box, {20, 80, 420, 180})
          .label("", 21, kWhite)
          .drawText({{"value", input::kImportOffer}}));
  put(button(panel + "Cancelar", box, {20, 290, 200, 64}, "Cancelar",
             json::array({request(input::kCancelImport)}), kSoftButton, true));
  put(button(panel + "Aceptar", box, {240, 290, 200, 64}, "Importar",
             json::array({request(input::kConfirmImport)}), kDanger));
}

void SceneBuilder::selector() {
  put(Node(kSelector, "Canvas", kScreen)
          .wide(kWideScreen)
          .hidden()
          .image("rect", kBackground)
          .transition("slideRight", "fade"));
  put(Node("SelectorTitulo", kSelector, {20, 16, 500, 56})
          .wide(wide_selector::kTitle)
          .label("Elige un nivel", 34, kGold, "center", true));
  for (int b = 0; b < juegoquiz::kBandas; ++b) {
    const juegoquiz::Dificultad& band = juegoquiz::kDificultades[static_cast<std::size_t>(b)];
    const std::string screen(band.pantalla);
    const std::string name = "Boton" + screen;
    json calls = json::array({call("SoundsManager", "SoundsManager", "IniciarSonidoBoton")});
    // Band 0 has no gate: the scene opens its screen itself. The others first pick the
    // sentence that the not-enough-stars panel shows, so it names this band's own threshold.
    if (!band.peticion.empty()) {
      for (int other = 1; other < juegoquiz::kBandas; ++other)
        calls.push_back(setActive(lackingStarsMessage(other), other == b));
      calls.push_back(call("GameManager", "GameManager", band.peticion));
    } else {
      calls.push_back(setActive(screen, true));
    }
    using level_button::kCardHeight, level_button::kTallWidth, level_button::kGridWidth;
    const float y = 90 + static_cast<float>(b) * 128;
    put(button(name, kSelector, {40, y, kTallWidth, kCardHeight},
               kBandTitles[static_cast<std::size_t>(b)], std::move(calls),
               b == 0 ? kGreen : kButton)
            .wide(wide_selector::cell(b)));
    const int first = juegoquiz::primeraDeBanda(b);
    put(Node(name + "Detalle", name, {20, 72, 240, 30})
            .label("Preguntas " + std::to_string(first) + " a " +
                       std::to_string(first + juegoquiz::kPorBanda - 1),
                   18, kSoftText, "left"));
    // How far the level has got (its right answers, counted from the ticks of its board), and
    // a trophy once all of them are right.
    json ticks = json::array();
    for (int n = first; n < first + juegoquiz::kPorBanda; ++n)
      ticks.push_back(juegoquiz::nombrePorPregunta(juegoquiz::kPalomaCorrecto, n));
    const std::string perBand = "/" + std::to_string(juegoquiz::kPorBanda);
    Node progress(name + "Progreso", name, level_button::progress(kTallWidth));
    progress.wide(level_button::progress(kGridWidth))
        .label("0" + perBand, 18, kWhite, "right", true)
        .drawText({{"countShown", ticks}, {"format", "{n}" + perBand}});
    if (!band.cerrada.empty()) progress.drawIf({{"noneShown", {std::string(band.cerrada)}}});
    put(progress);
    put(Node(name + "Completado", name, {14, 14, 44, 44})
            .image("trophy", kGold, false)
            .drawIf({{"allShown", ticks}}));
    if (!band.abierta.empty()) {
      put(Node(std::string(band.abierta), name, level_button::mark(kTallWidth))
              .wide(level_button::mark(kGridWidth))
              .hidden()
              .image("star", kGold, false));
      // The locked mark darkens the whole button and says what opens it; taps pass through
      // to the button, whose request answers with the panel.
      const std::string locked(band.cerrada);
      put(Node(locked, name, {0, 0, kTallWidth, kCardHeight})
              .wide({0, 0, kGridWidth, kCardHeight})
              .image("roundrect", kLockedDim, false, 14));
      put(Node(locked + "Candado", locked, level_button::mark(kTallWidth))
              .wide(level_button::mark(kGridWidth))
              .image("lock", kGrey, false));
      put(Node(locked + "Texto", locked, level_button::need(kTallWidth))
              .wide(level_button::need(kGridWidth))
              .label("Necesitas " + std::to_string(band.estrellas) + " ★", 18, kGold, "right",
                     true));
    }
  }
  put(button("SelectorVolver", kSelector, {20, 800, 200, 64}, "‹ Menú",
             json::array({setActive(kMenu, true), setActive(kSelector, false)}), kSoftButton, true)
          .wide(wide_selector::back()));
}

void SceneBuilder::moreGames() {
  put(veil("PanelMasJuegos", "Canvas"));
  put(box("PanelMasJuegosCaja", "PanelMasJuegos", {40, 170, 460, 620})
          .wide(wideCentred(wide_more_games::kBoxWidth, wide_more_games::kBoxHeight)));
  put(Node("PanelMasJuegosTitulo", "PanelMasJuegosCaja", {20, 16, 420, 50})
          .wide(wide_more_games::kTitle)
          .label("Más juegos", 30, kGold, "center", true));
  // Each game with a picture of its own beside its name.
  float y = 80;
  for (std::size_t i = 0; i < juegoquiz::kMasJuegos.size(); ++i) {
    const juegoquiz::JuegoDeLaTienda& j = juegoquiz::kMasJuegos[i];
    const std::string name = "Boton" + std::string(j.operacion);
    put(button(name, "PanelMasJuegosCaja", {40, y, 380, 72}, appName(j.paquete),
               json::array({call("MasJuegos", "MasJuegosScript", j.operacion)}))
            .wide(wide_more_games::cell(static_cast<int>(i))));
    put(Node(name + "Icono", name, {14, 12, 48, 48}).image(kGameIcons[i], kWhite, false));
    y += 86;
  }
  put(button("PanelMasJuegosCerrar", "PanelMasJuegosCaja", {130, 520, 200, 64}, "Cerrar",
             json::array({setActive("PanelMasJuegos", false)}), kSoftButton, true)
          .wide(wide_more_games::close()));
}

}  // namespace scenegen
