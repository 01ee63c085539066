// The main menu, the band selector and the store links.
#include <array>
#include <string>
#include <string_view>

#include "assets/generator/SceneBuilder.h"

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

}  // namespace

std::string SceneBuilder::lackingStarsMessage(int band) {
  return "PanelFaltanEstrellas" +
         std::string(juegoquiz::kDificultades[static_cast<std::size_t>(band)].pantalla)
             .substr(std::string_view("Dificultad").size());
}

void SceneBuilder::menu() {
  put(Node(kMenu, "Canvas", {0, kTopBar, kWidth, kScreenHeight})
          .image("rect", kBackground)
          .transition("fade", "fade"));
  put(Node("MenuTitulo", kMenu, {20, 30, 500, 90}).label(quiz_.titulo, 56, kGold, "center", true));
  // The title answers taps without looking like a button: the hidden full unlock.
  put(Node("MenuTituloSecreto", kMenu, {20, 30, 500, 90})
          .image("rect", kInvisible)
          .button(
              json::array({call("GameManager", "GameManager", "DesbloquearTodasLasEstrellas")})));
  put(Node("MenuSubtitulo", kMenu, {20, 120, 500, 40})
          .label(std::to_string(juegoquiz::kPreguntas) + " preguntas en " +
                     std::to_string(juegoquiz::kBandas) + " niveles",
                 22, kSoftText));
  const std::string sounds = "SoundsManager";
  auto withSound = [&](json calls) {
    calls.insert(calls.begin(), call(sounds, "SoundsManager", "IniciarSonidoBoton"));
    return calls;
  };
  float y = 200;
  auto row = [&](const char* name, const char* caption, json calls, Color c = kButton) {
    put(button(name, kMenu, {80, y, 380, 66}, caption, withSound(std::move(calls)), c));
    y += 82;
  };
  row("BotonJugar", "Jugar", json::array({setActive(kSelector, true), setActive(kMenu, false)}),
      kGreen);
  row("BotonLogros", "Logros",
      json::array({setActive("ListaLogros", true),
                   call("PanelLogros", "LogrosScript", "ComprobarLosLogrosEnLAUI")}));
  row("BotonRecuperarEstrellas", "Recuperar estrellas",
      json::array({call("GameManager", "GameManager", "IniciarMinijuego")}));
  row("BotonMasJuegos", "Más juegos", json::array({setActive("PanelMasJuegos", true)}),
      kSoftButton);
  row("BotonPrivacidad", "Privacidad",
      json::array({call("GameManager", "GameManager", "AbrirUrl")}), kSoftButton);
  row("BotonBorrarPartida", "Borrar partida",
      json::array({setActive("PanelConfirmarBorrar", true)}), kDanger);
  // Said for a moment after erasing, which reloads the game onto the menu: the only reload
  // that lands there with no completion panel.
  put(Node("PartidaBorrada", kMenu, {120, 836, 300, 46})
          .image("roundrect", kGreen, false, 14)
          .label("Partida borrada", 22, kWhite, "center", true)
          .drawIf({{"reloadedWithin", 2.5}, {"noneShown", {"PanelJuegoCompletado"}}}));
  // Sound on and off: the front end answers the button and swaps its two pictures, so the
  // button calls nothing of the game.
  put(Node("BotonSonido", kMenu, {236, 740, 68, 68})
          .image("roundrect", kSoftButton, true, 14)
          .button(json::array())
          .feel(kSoftButton));
  put(Node("IconoSonido", "BotonSonido", {12, 12, 44, 44}).image(kSpeakerShape, kWhite, false));
  put(Node("IconoSilencio", "BotonSonido", {12, 12, 44, 44})
          .hidden()
          .image(kMutedShape, kSoftText, false));
}

void SceneBuilder::selector() {
  put(Node(kSelector, "Canvas", {0, kTopBar, kWidth, kScreenHeight})
          .hidden()
          .image("rect", kBackground)
          .transition("slideRight", "fade"));
  put(Node("SelectorTitulo", kSelector, {20, 16, 500, 56})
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
    const float y = 90 + static_cast<float>(b) * 128;
    put(button(name, kSelector, {40, y, 460, 112}, kBandTitles[static_cast<std::size_t>(b)],
               std::move(calls), b == 0 ? kGreen : kButton));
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
    Node progress(name + "Progreso", name, {260, 72, 180, 30});
    progress.label("0" + perBand, 18, kWhite, "right", true)
        .drawText({{"countShown", ticks}, {"format", "{n}" + perBand}});
    if (!band.cerrada.empty()) progress.drawIf({{"noneShown", {std::string(band.cerrada)}}});
    put(progress);
    put(Node(name + "Completado", name, {14, 14, 44, 44})
            .image("trophy", kGold, false)
            .drawIf({{"allShown", ticks}}));
    if (!band.abierta.empty()) {
      put(Node(std::string(band.abierta), name, {396, 14, 48, 48})
              .hidden()
              .image("star", kGold, false));
      // The locked mark darkens the whole button and says what opens it; taps pass through
      // to the button, whose request answers with the panel.
      const std::string locked(band.cerrada);
      put(Node(locked, name, {0, 0, 460, 112}).image("roundrect", kLockedDim, false, 14));
      put(Node(locked + "Candado", locked, {396, 14, 48, 48}).image("lock", kGrey, false));
      put(Node(locked + "Texto", locked, {200, 72, 240, 30})
              .label("Necesitas " + std::to_string(band.estrellas) + " ★", 18, kGold, "right",
                     true));
    }
  }
  put(button("SelectorVolver", kSelector, {20, 800, 200, 64}, "‹ Menú",
             json::array({setActive(kMenu, true), setActive(kSelector, false)}), kSoftButton,
             true));
}

void SceneBuilder::moreGames() {
  put(veil("PanelMasJuegos", "Canvas"));
  put(box("PanelMasJuegosCaja", "PanelMasJuegos", {40, 170, 460, 620}));
  put(Node("PanelMasJuegosTitulo", "PanelMasJuegosCaja", {20, 16, 420, 50})
          .label("Más juegos", 30, kGold, "center", true));
  // Each game with a picture of its own beside its name.
  float y = 80;
  for (std::size_t i = 0; i < juegoquiz::kMasJuegos.size(); ++i) {
    const juegoquiz::JuegoDeLaTienda& j = juegoquiz::kMasJuegos[i];
    const std::string name = "Boton" + std::string(j.operacion);
    put(button(name, "PanelMasJuegosCaja", {40, y, 380, 72}, appName(j.paquete),
               json::array({call("MasJuegos", "MasJuegosScript", j.operacion)})));
    put(Node(name + "Icono", name, {14, 12, 48, 48}).image(kGameIcons[i], kWhite, false));
    y += 86;
  }
  put(button("PanelMasJuegosCerrar", "PanelMasJuegosCaja", {130, 520, 200, 64}, "Cerrar",
             json::array({setActive("PanelMasJuegos", false)}), kSoftButton, true));
}

}  // namespace scenegen
