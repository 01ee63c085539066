// How the shipped scene is laid out and worded, checked against the scene as the driver
// reports it (rectangles on the canvas, colours, texts), in both of its arrangements where
// they differ: layers that never bleed into each other, badges clear of the numbers they mark,
// controls a finger can take, and texts that say one thing one way.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "app/driver/Driver.h"
#include "app/juegoquiz/GameHooks.h"
#include "assets/generator/Layout.h"
#include "assets/generator/Scene.h"
#include "game/Ajustes.h"
#include "game/Juego.h"
#include "game/TablasDelJuego.h"
#include "game/progress/RegistroProgreso.h"
#include "tests/assets/ShippedContent.h"
#include "tests/frontend/PngImage.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScratchFolder.h"

namespace {

using nlohmann::json;

struct Box {
  double x0, y0, x1, y1;
  bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.x0 << ", " << b.y0 << " to " << b.x1 << ", " << b.y1 << "]";
}

// Both of the scene's arrangements, as the driver's `arrange` names them.
constexpr const char* kArrangements[] = {"tall", "wide"};

class SceneLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    juegoquiz::reiniciarProceso();
    driver_ = std::make_unique<driver::Driver>(
        driver::DriverOptions{std::string(juegoquiz::kEscenaEnJson), "JuegoQuiz",
                              (scratch_.path() / "datos").string()},
        program::gameHooks(), out_, err_);
    run("frames 2\n");
    arrange("tall");
  }

  // The arrangement a front end picks for a tall or a wide output ("tall", "wide"): every
  // rectangle read from then on is where it puts the objects.
  void arrange(const std::string& how) {
    run("arrange " + how + "\n");
    objects_.clear();
    for (const json& o : query("objects")) objects_[o["name"]] = o;
  }

  void run(const std::string& commands) {
    std::istringstream in(commands);
    ASSERT_EQ(driver_->run(in, "looks"), 0) << err_.str();
  }
  json query(const std::string& command) {
    out_.str("");
    run(command + "\n");
    return json::parse(out_.str());
  }

  const json& object(const std::string& name) {
    const auto found = objects_.find(name);
    if (found == objects_.end()) throw std::runtime_error("no object " + name);
    return found->second;
  }
  Box box(const std::string& name) {
    const json& r = object(name)["rect"];
    const double x = r[0], y = r[1], w = r[2], h = r[3];
    return {x, y, x + w, y + h};
  }
  // The objects whose names match `pattern` whole.
  std::vector<std::string> named(const std::string& pattern) const {
    const std::regex re(pattern);
    std::vector<std::string> out;
    for (const auto& [name, o] : objects_)
      if (std::regex_match(name, re)) out.push_back(name);
    return out;
  }
  std::vector<std::string> shownLabelsUnder(const json& d, const std::string& ancestor) {
    std::vector<std::string> out;
    for (const json& name : d["shown"]) {
      if (!d["labels"].contains(name)) continue;
      for (std::string up = name; !up.empty();) {
        if (up == ancestor) {
          out.push_back(d["labels"][name.get<std::string>()]);
          break;
        }
        const json& parent = object(up)["parent"];
        up = parent.is_null() ? "" : parent.get<std::string>();
      }
    }
    return out;
  }

  // The share of `name`'s rectangle drawn in its own picture's colour, in a screenshot now.
  double shareInOwnColour(const std::string& name) {
    const std::string path = (scratch_.path() / "now.png").string();
    run("screenshot " + path + "\n");
    const json d = query("dump images");
    const json& rgba = d["images"][name]["rgba"];
    const frontend_tests::Rgb want{static_cast<int>(rgba[0].get<double>() * 255 + 0.5),
                                   static_cast<int>(rgba[1].get<double>() * 255 + 0.5),
                                   static_cast<int>(rgba[2].get<double>() * 255 + 0.5)};
    const frontend_tests::PngImage img = frontend_tests::readPng(path);
    const Box b = box(name);
    int hits = 0, all = 0;
    for (int y = static_cast<int>(b.y0); y < static_cast<int>(b.y1); ++y)
      for (int x = static_cast<int>(b.x0); x < static_cast<int>(b.x1); ++x, ++all)
        hits += frontend_tests::near(img.at(x, y), want, 12);
    return all ? static_cast<double>(hits) / all : 0;
  }

  testing_support::ScratchFolder scratch_;
  std::ostringstream out_, err_;
  std::unique_ptr<driver::Driver> driver_;
  std::map<std::string, json> objects_;
};

// A card that let through even a little of what it covers showed the answers and the
// question beneath it as ghost text.
TEST_F(SceneLooks, CardsAreOpaque) {
  const json d = query("dump images");
  const json& images = d["images"];
  for (const char* pattern :
       {"Pantalla\\d+Bloqueada(Correcto|Incorrecto)(Tarjeta|Respuesta)", "Respuesta\\d+",
        "LoadingCircle\\d+",
        "Logro(CompletoModo|DesbloqueoDificultad)(Facil|Normal|Dificil|MuyDificil|Fanatico)",
        "\\w+Caja", "FilaLogro\\d+"}) {
    const std::vector<std::string> cards = named(pattern);
    EXPECT_FALSE(cards.empty()) << pattern;
    for (const std::string& card : cards) {
      ASSERT_TRUE(images.contains(card)) << card << " has no picture";
      EXPECT_EQ(images[card]["rgba"][3], 1.0) << card << " lets what it covers show through";
    }
  }
}

// The hint waits in its own card, where the answer then appears: never over the answer
// buttons or over the card that tells a wrong answer.
TEST_F(SceneLooks, TheHintWaitsInTheAnswersCardClearOfTheQuestion) {
  for (const char* arrangement : kArrangements) {
    SCOPED_TRACE(arrangement);
    arrange(arrangement);
    for (int n = 1; n <= juegoquiz::kPreguntas; ++n) {
      const std::string q = std::to_string(n);
      const Box waiting = box("LoadingCircle" + q);
      EXPECT_EQ(object("LoadingCircle" + q)["rect"], object("Respuesta" + q)["rect"]) << n;
      EXPECT_TRUE(box("BotonCerrar" + q).inside(waiting)) << n << ": Cancelar outside its card";
      std::vector<std::string> question = {"Pregunta" + q + "Numero",
                                           "Pregunta" + q + "Texto",
                                           "Pregunta" + q + "Volver",
                                           "Pregunta" + q + "Pista",
                                           "Pantalla" + q + "BloqueadaCorrecto",
                                           "Pantalla" + q + "BloqueadaIncorrecto"};
      for (int k = 1; k <= 4; ++k)
        question.push_back("Pregunta" + q + "Respuesta" + std::to_string(k));
      for (const std::string& part : question)
        EXPECT_FALSE(waiting.overlaps(box(part)))
            << "the waiting card of " << n << " over " << part;
    }
  }
}

// Notices appear above the screens' content, stacked in a container that holds two of them
// (as many as one answer can earn) and lies clear of every question's text and controls (the
// hint's own ones too, in the question's places) and of every board's.
TEST_F(SceneLooks, NoticesStackClearOfTheHeaderAndOfEveryQuestionsControls) {
  const json scene = json::parse(scenegen::buildScene(testing_support::shippedQuiz()).dump());
  std::map<std::string, json> entries;
  for (const json& o : scene["objects"]) entries[o["name"]] = o;
  for (const char* arrangement : kArrangements) {
    SCOPED_TRACE(arrangement);
    arrange(arrangement);
    for (const juegoquiz::Logro& logro : juegoquiz::kLogros) {
      const std::string stack = object(std::string(logro.aviso))["parent"];
      ASSERT_TRUE(entries[stack].contains("stack")) << logro.aviso << " is not in a stack";
      const Box room = box(stack), notice = box(std::string(logro.aviso));
      const double gap = entries[stack]["stack"]["gap"];
      EXPECT_GE(room.y1 - room.y0, 2 * (notice.y1 - notice.y0) + gap) << "room for two notices";
      // The star counters change as the notices come: they stay in view.
      EXPECT_FALSE(room.overlaps(box("BarraSuperior"))) << stack << " over the header";
      for (int n = 1; n <= juegoquiz::kPreguntas; ++n) {
        const std::string q = "Pregunta" + std::to_string(n);
        std::vector<std::string> parts = {q + "Texto", q + "Volver", q + "Pista",
                                          "BotonVolver" + std::to_string(n),
                                          "BotonRecuperarMonedas" + std::to_string(n)};
        for (int k = 1; k <= 4; ++k) parts.push_back(q + "Respuesta" + std::to_string(k));
        for (const char* cover : {"BloqueadaCorrecto", "BloqueadaIncorrecto"})
          parts.push_back("Pantalla" + std::to_string(n) + cover + "Tarjeta");
        for (const std::string& part : parts)
          EXPECT_FALSE(room.overlaps(box(part))) << stack << " over " << part;
      }
      for (int b = 0; b < juegoquiz::kBandas; ++b) {
        const juegoquiz::Dificultad& band = juegoquiz::kDificultades[static_cast<std::size_t>(b)];
        std::vector<std::string> board = {std::string(band.pantalla) + "Volver"};
        for (int i = 0; i < juegoquiz::kPorBanda; ++i)
          board.push_back("Pregunta" + std::to_string(juegoquiz::primeraDeBanda(b) + i));
        for (const std::string& part : board)
          EXPECT_FALSE(room.overlaps(box(part))) << stack << " over " << part;
      }
    }
  }
}

// Every control of the scene, shown now or not (each of the 125 questions' among them), is a
// finger's size on a phone on its side (844 x 390 CSS px, the wide canvas fitted whole into it:
// 44 CSS px at least each way) and lies inside the wide canvas.
TEST_F(SceneLooks, EveryControlTakesAFingerOnAPhoneOnItsSide) {
  const json scene = json::parse(scenegen::buildScene(testing_support::shippedQuiz()).dump());
  const double w = scene["wideCanvas"][0], h = scene["wideCanvas"][1];
  const double cssPxPerUnit = std::min(844 / w, 390 / h);
  const Box canvas{0, 0, w, h};
  arrange("wide");
  int controls = 0;
  for (const json& button : query("buttons")) {
    const std::string name = button["name"];
    const Box r = box(name);
    ++controls;
    EXPECT_GE((r.x1 - r.x0) * cssPxPerUnit, 44) << name << " " << r;
    EXPECT_GE((r.y1 - r.y0) * cssPxPerUnit, 44) << name << " " << r;
    EXPECT_TRUE(r.inside(canvas)) << name << " " << r;
  }
  EXPECT_GT(controls, 4 * juegoquiz::kPreguntas);
}

// Every achievement is said the same way: a band's by the name its level has everywhere
// else ("Nivel muy difícil" on its screen, "Las 25 preguntas de muy difícil bien" in the
// list).
TEST_F(SceneLooks, EveryAchievementIsSaidOneWay) {
  const json d = query("dump labels");
  const json& labels = d["labels"];
  const std::regex bandDetail("Las 25 preguntas de (.+) bien");
  const std::regex levelTitle("Nivel (.+)");
  for (std::size_t i = 0; i < juegoquiz::kLogros.size(); ++i) {
    const juegoquiz::Logro& logro = juegoquiz::kLogros[i];
    const std::string row = "FilaLogro" + std::to_string(i + 1);
    const std::string title = labels[row + "Titulo"], detail = labels[row + "Detalle"];
    std::smatch m;
    if (logro.banda != juegoquiz::kSinBanda) {
      ASSERT_TRUE(std::regex_match(detail, m, bandDetail)) << detail;
      const std::string screen(
          juegoquiz::kDificultades[static_cast<std::size_t>(logro.banda)].pantalla);
      EXPECT_EQ(labels[screen + "Titulo"], "Nivel " + m[1].str()) << detail;
    } else {
      ASSERT_TRUE(std::regex_match(title, m, levelTitle)) << title;
      EXPECT_EQ(detail, "Llega a " + std::to_string(logro.estrellas) + " estrellas");
      bool isABandsTitle = false;
      for (const juegoquiz::Dificultad& band : juegoquiz::kDificultades)
        isABandsTitle |= labels[std::string(band.pantalla) + "Titulo"] == title;
      EXPECT_TRUE(isABandsTitle) << title << " is no level's name";
    }
    const std::string notice = labels[std::string(logro.aviso) + "Texto"];
    EXPECT_EQ(notice, "¡Logro desbloqueado!\n" + title) << "the notice says it as the list does";
  }
}

TEST_F(SceneLooks, TheMenuShowsTheGamesTitleOnce) {
  const json d = query("dump shown labels");
  const std::string title = testing_support::shippedQuiz().titulo;
  int titles = 0;
  for (const std::string& text : shownLabelsUnder(d, "Canvas"))
    titles += text.find(title) != std::string::npos;
  EXPECT_EQ(titles, 1);
}

// A locked level, on its button and on the panel its request opens, names its own threshold
// and no other.
struct LockedLevel {
  const char* name;
  int band;
};
using testing_support::PrintTo;

class LockedLevels : public SceneLooks, public ::testing::WithParamInterface<LockedLevel> {};

std::vector<int> numbersIn(const std::string& text) {
  std::vector<int> out;
  const std::regex number("\\d+");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
       it != std::sregex_iterator(); ++it)
    out.push_back(std::stoi(it->str()));
  return out;
}

TEST_P(LockedLevels, SayWhatTheyNeedAndNothingElse) {
  const juegoquiz::Dificultad& band =
      juegoquiz::kDificultades[static_cast<std::size_t>(GetParam().band)];
  const std::string button = "Boton" + std::string(band.pantalla);
  const std::vector<int> need = {band.estrellas};
  run("tap BotonJugar\n");
  json d = query("dump shown labels");
  std::vector<std::string> onButton = shownLabelsUnder(d, std::string(band.cerrada));
  ASSERT_EQ(onButton.size(), 1u) << "the locked mark says what opens the level";
  EXPECT_EQ(numbersIn(onButton[0]), need) << onButton[0];

  run("tap " + button + "\n");
  d = query("dump shown labels");
  std::vector<std::string> said;
  for (const std::string& text : shownLabelsUnder(d, "PanelFaltanEstrellas"))
    if (!numbersIn(text).empty()) said.push_back(text);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(numbersIn(said[0]), need) << said[0];
}

INSTANTIATE_TEST_SUITE_P(Bands, LockedLevels,
                         ::testing::Values(LockedLevel{"normal", 1}, LockedLevel{"hard", 2},
                                           LockedLevel{"very_hard", 3}, LockedLevel{"fanatic", 4}),
                         testing_support::caseName<LockedLevel>);

// The tick and the cross sit on a corner of the tile, clear of its number as it is drawn:
// the white ink of every tile's number, found in a screenshot, lies outside both badges.
TEST_F(SceneLooks, BadgesLieClearOfEveryTilesNumber) {
  std::string unlock;
  for (int i = 0; i < juegoquiz::kActivacionesDesbloqueo; ++i)
    unlock += "call GameManager GameManager DesbloquearTodasLasEstrellas\n";
  run(unlock + "frames 2\npress PanelJuegoCompletadoAceptar\nframes 1\npress BotonJugar\n");
  for (const char* arrangement : kArrangements) {
    SCOPED_TRACE(arrangement);
    arrange(arrangement);
    for (int b = 0; b < juegoquiz::kBandas; ++b) {
      const juegoquiz::Dificultad& band = juegoquiz::kDificultades[static_cast<std::size_t>(b)];
      const std::string path = (scratch_.path() / "band.png").string();
      run("press Boton" + std::string(band.pantalla) + "\nwait 0.3\nscreenshot " + path + "\n");
      const frontend_tests::PngImage img = frontend_tests::readPng(path);
      ASSERT_EQ(img.width, box("Canvas").x1) << "drawn at one pixel a unit";
      for (int i = 0; i < juegoquiz::kPorBanda; ++i) {
        const std::string n = std::to_string(juegoquiz::primeraDeBanda(b) + i);
        const Box tile = box("Pregunta" + n);
        Box ink{1e9, 1e9, -1e9, -1e9};
        for (int y = static_cast<int>(tile.y0); y < static_cast<int>(tile.y1); ++y)
          for (int x = static_cast<int>(tile.x0); x < static_cast<int>(tile.x1); ++x)
            if (frontend_tests::near(img.at(x, y), {255, 255, 255}, 60)) {
              ink.x0 = std::min<double>(ink.x0, x), ink.y0 = std::min<double>(ink.y0, y);
              ink.x1 = std::max<double>(ink.x1, x + 1), ink.y1 = std::max<double>(ink.y1, y + 1);
            }
        ASSERT_LT(ink.x0, ink.x1) << "tile " << n << " shows no number";
        for (const char* badge : {"PalomaCorrectoInsignia", "PalomaIncorrectoInsignia"})
          EXPECT_FALSE(box("Pregunta" + n + badge).overlaps(ink))
              << "the " << badge << " of " << n << " over its number " << ink;
      }
      // Back through the screen-keeping reload, whose start-up shows the completion panel again.
      run("press " + std::string(band.pantalla) +
          "Volver\nframes 1\npress PanelJuegoCompletadoAceptar\nframes 1\n");
    }
  }
}

// The share of `name`'s rectangle drawn in its own picture's colour, in a screenshot now.
// Erasing says so for a moment on the menu it reloads onto; a first start says nothing, nor
// does the reload that leaving a level makes on the way back to the menu.
TEST_F(SceneLooks, ErasingSaysSoForAMoment) {
  EXPECT_LT(shareInOwnColour("PartidaBorrada"), 0.05) << "said on a first start";
  run("press BotonJugar\npress BotonDificultadPrincipiante\nwait 0.3\n"
      "press DificultadPrincipianteVolver\nframes 2\npress SelectorVolver\nframes 3\n");
  ASSERT_EQ(query("dump")["record"]["EstrellasGanadas"], 0);
  EXPECT_LT(shareInOwnColour("PartidaBorrada"), 0.05) << "said after leaving a level";
  run("press BotonTuPartida\npress BotonBorrarPartida\npress PanelConfirmarBorrarAceptar\n"
      "frames 3\n");
  EXPECT_GT(shareInOwnColour("PartidaBorrada"), 0.5) << "not said after erasing";
  run("wait 3\n");
  EXPECT_LT(shareInOwnColour("PartidaBorrada"), 0.05) << "said for good";
}

// ---- The looks as the scene data gives them ----

class SceneData : public ::testing::Test {
 protected:
  static const json& entry(const std::string& name) {
    for (const json& o : scene()["objects"])
      if (o["name"] == name) return o;
    throw std::runtime_error("no object " + name);
  }
  static const json& scene() {
    static const json s = json::parse(scenegen::buildScene(testing_support::shippedQuiz()).dump());
    return s;
  }
};

// Whatever a player can tap answers the pointer: it lightens under it and sinks while held.
TEST_F(SceneData, EveryVisibleButtonHasHoverAndPressedLooks) {
  int buttons = 0;
  for (const json& o : scene()["objects"]) {
    if (!o.contains("button") || !o.contains("image")) continue;
    if (o["image"]["rgba"][3] == 0) continue;  // a hidden tap area, such as the secret title
    ++buttons;
    EXPECT_TRUE(o.contains("look") && o["look"].contains("hover") && o["look"].contains("pressed"))
        << o["name"];
  }
  EXPECT_GT(buttons, 800);
}

// Screens and panels come and go in 150 to 250 ms.
TEST_F(SceneData, ScreensTransitionInAFifthOfASecond) {
  std::vector<std::string> screens = {std::string(juegoquiz::kMenuPrincipal),
                                      std::string(juegoquiz::kSelectorDeDificultad),
                                      "CanvasMiniJuego", "PanelMasJuegos", "ListaLogros"};
  for (const juegoquiz::Dificultad& band : juegoquiz::kDificultades)
    screens.emplace_back(band.pantalla);
  for (int n = 1; n <= juegoquiz::kPreguntas; ++n)
    screens.push_back(juegoquiz::nombrePorPregunta(juegoquiz::kDetallada, n));
  for (const std::string& name : screens) {
    const json& o = entry(name);
    ASSERT_TRUE(o.contains("transition")) << name;
    const double seconds = o["transition"].value("duration", 0.0);
    EXPECT_GE(seconds, 0.15) << name;
    EXPECT_LE(seconds, 0.25) << name;
    EXPECT_NE(o["transition"].value("in", "none"), "none") << name;
  }
}

// The tapped answer keeps the colour of what it was: green for the one whose code is right,
// red for the three others.
TEST_F(SceneData, TheTappedAnswerIsMarkedByItsOwnCode) {
  const json green = json::parse(scenegen::rgba(scenegen::kGreen).dump()),
             red = json::parse(scenegen::rgba(scenegen::kRed).dump());
  int answers = 0;
  for (const json& o : scene()["objects"]) {
    if (!o.contains("button")) continue;
    for (const json& c : o["button"]["calls"]) {
      if (c.value("operation", "") != "Respuesta") continue;
      ++answers;
      const std::string code = c["argument"];
      const bool right = code.ends_with("co");
      ASSERT_TRUE(o.contains("look") && o["look"].contains("chosen")) << o["name"];
      EXPECT_EQ(o["look"]["chosen"]["rgba"], right ? green : red) << o["name"] << " " << code;
    }
  }
  EXPECT_EQ(answers, 4 * juegoquiz::kPreguntas);
}

// For every count the minigame can show, exactly one of the creature's three stages is drawn,
// and the creature does change on the way from 50 to 1.
TEST_F(SceneData, OneStageOfTheCreatureForEveryCount) {
  std::vector<const json*> stages;
  for (const json& o : scene()["objects"])
    if (o.contains("drawIf") && o["drawIf"].value("label", "") == "TextVecesTocado" &&
        o.contains("image"))
      stages.push_back(&o);
  ASSERT_EQ(stages.size(), 3u);
  std::set<std::string> shapes;
  for (int count = 1; count <= 50; ++count) {
    int drawn = 0;
    for (const json* stage : stages) {
      const json& when = (*stage)["drawIf"];
      if (count >= when.value("atLeast", -1000000) && count <= when.value("atMost", 1000000)) {
        ++drawn;
        shapes.insert((*stage)["image"]["shape"].get<std::string>());
      }
    }
    EXPECT_EQ(drawn, 1) << "at " << count;
  }
  EXPECT_EQ(shapes.size(), 3u) << "three different pictures";
}

}  // namespace
