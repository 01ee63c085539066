// The minigame that gives lost stars back, and the achievements: their list, opened from the
// menu, and the notices that appear over the game as they are earned.
#include <array>
#include <string>
#include <string_view>

#include "assets/generator/SceneBuilder.h"

namespace scenegen {

namespace {

using juegoquiz::kLogros;

// How each achievement reads in the list, in kLogros order. A band's detail follows
// "Las 25"; an opening threshold's says its stars.
struct AchievementText {
  const char* title;
  const char* bandDetail;
};
constexpr std::array<AchievementText, kLogros.size()> kAchievementTexts{{
    {"Principiante perfecto", " preguntas de principiante bien"},
    {"Normal perfecto", " preguntas de normal bien"},
    {"Difícil perfecto", " preguntas de difícil bien"},
    {"Muy difícil perfecto", " de muy difícil bien"},
    {"Fanático perfecto", " preguntas de fanático bien"},
    {"Nivel normal", nullptr},
    {"Nivel difícil", nullptr},
    {"Nivel muy difícil", nullptr},
    {"Nivel fanático", nullptr},
}};

std::string achievementDetail(std::size_t i) {
  const juegoquiz::Logro& logro = kLogros[i];
  if (logro.banda != juegoquiz::kSinBanda)
    return "Las " + std::to_string(juegoquiz::kPorBanda) + kAchievementTexts[i].bandDetail;
  return "Llega a " + std::to_string(logro.estrellas) + " estrellas";
}

}  // namespace

void SceneBuilder::minigame() {
  put(Node("CanvasMiniJuego", "", {0, 0, kWidth, kHeight})
          .hidden()
          .image("rect", Color{0.07f, 0.16f, 0.14f})
          .audio("explosion")
          .animator(json::array({
              {{"name", "Toca"}, {"kind", "trigger"}, {"effect", "pulse"}, {"target", "Criatura"}},
              {{"name", "Explota"},
               {"kind", "bool"},
               {"effect", "burst"},
               {"target", "Criatura"},
               {"shows", "BotonCerrarMiniJuego"}},
              {{"name", "ResetJuego"},
               {"kind", "trigger"},
               {"effect", "popin"},
               {"target", "Criatura"}},
          }))
          .component("MiniJuegoScript", {{"Canvas", "Canvas"},
                                         {"CanvasMiniJuego", "CanvasMiniJuego"},
                                         {"PrebafSounTouchFinger", "PrebafSounTouchFinger"},
                                         {"TextVecesTocado", "TextVecesTocado"},
                                         {"GameManager", "GameManager"}}));
  put(Node("MiniJuegoTitulo", "CanvasMiniJuego", {20, 60, 500, 60})
          .label("¡Recupera tus estrellas!", 34, kGold, "center", true));
  put(Node("MiniJuegoAyuda", "CanvasMiniJuego", {20, 130, 500, 60})
          .label("Toca a la criatura hasta que explote", 22, kSoftText));
  put(Node("TextVecesTocado", "CanvasMiniJuego", {170, 200, 200, 90})
          .label("50", 64, kWhite, "center", true));
  put(Node("Criatura", "CanvasMiniJuego", {150, 320, 240, 240})
          .image("creature", Color{0.55f, 0.36f, 0.90f})
          .button(json::array({call("CanvasMiniJuego", "MiniJuegoScript", "TocarGrub")})));
  put(button("BotonCerrarMiniJuego", "CanvasMiniJuego", {100, 620, 340, 80},
             "¡Recuperar estrellas!",
             json::array({call("CanvasMiniJuego", "MiniJuegoScript", "CerrarMiniJuegoCompletado")}),
             kGreen)
          .hidden());
  put(button("BotonVolverMiniJuego", "CanvasMiniJuego", {20, 870, 200, 64}, "‹ Volver",
             json::array({call("CanvasMiniJuego", "MiniJuegoScript", "BotonVolver"),
                          setActive("CanvasMiniJuego", false)}),
             kSoftButton, true));
}

void SceneBuilder::achievementsPanel() {
  json fields = json::object();
  for (const juegoquiz::Logro& l : kLogros)
    for (const std::string_view name : {l.aviso, l.icono, l.bloqueado})
      fields[std::string(name)] = std::string(name);
  // Shown during play, with no picture of its own, so awards happen as they are earned and
  // their notices appear over every screen.
  put(Node("PanelLogros", "", {0, 0, kWidth, kHeight}).component("LogrosScript", fields));
  put(Node("ListaLogros", "PanelLogros", {0, 0, kWidth, kHeight}).hidden().image("rect", kVeil));
  put(Node("ListaLogrosCaja", "ListaLogros", {30, 60, 480, 840})
          .image("roundrect", kBox, true, 20));
  put(Node("ListaLogrosTitulo", "ListaLogrosCaja", {20, 14, 440, 50})
          .label("Logros", 32, kGold, "center", true));
  for (std::size_t i = 0; i < kLogros.size(); ++i) {
    const juegoquiz::Logro& l = kLogros[i];
    const float y = 76 + static_cast<float>(i) * 74;
    const std::string row = "FilaLogro" + std::to_string(i + 1);
    put(Node(row, "ListaLogrosCaja", {16, y, 448, 66}).image("roundrect", kSoftButton, false, 12));
    put(Node(std::string(l.icono), row, {10, 9, 48, 48}).hidden().image("trophy", kGold, false));
    put(Node(std::string(l.bloqueado), row, {10, 9, 48, 48}).image("lock", kGrey, false));
    put(Node(row + "Titulo", row, {70, 4, 370, 32})
            .label(kAchievementTexts[i].title, 21, kWhite, "left", true));
    put(Node(row + "Detalle", row, {70, 34, 370, 28})
            .label(achievementDetail(i), 17, kSoftText, "left"));
  }
  put(button("ListaLogrosCerrar", "ListaLogrosCaja", {140, 752, 200, 64}, "Cerrar",
             json::array({setActive("ListaLogros", false)}), kSoftButton, true));
  for (std::size_t i = 0; i < kLogros.size(); ++i) {
    const juegoquiz::Logro& l = kLogros[i];
    const std::string notice(l.aviso);
    // The band notices one place, the threshold notices below them.
    const float y = l.banda != juegoquiz::kSinBanda ? 84 : 176;
    put(Node(notice, "PanelLogros", {40, y, 460, 84})
            .hidden()
            .image("roundrect", Color{0.98f, 0.78f, 0.22f, 0.97f}, false, 18)
            .component("DestruirObjetoScript"));
    put(Node(notice + "Icono", notice, {14, 14, 56, 56}).image("trophy", kWhite, false));
    put(Node(notice + "Texto", notice, {80, 6, 370, 72})
            .label(std::string("¡Logro desbloqueado!\n") + kAchievementTexts[i].title, 22,
                   Color{0.2f, 0.12f, 0.02f}, "left", true));
  }
}

}  // namespace scenegen
