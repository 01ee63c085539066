// The whole game through the headless driver, played with taps only, as a player would, on
// the embedded scene and a real save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver/Driver.h"
#include "app/juegoquiz/GameHooks.h"
#include "assets/generator/Content.h"
#include "game/Juego.h"
#include "game/progress/RegistroComoJson.h"
#include "game/progress/RegistroProgreso.h"
#include "tests/assets/ShippedContent.h"
#include "tests/support/ScratchFolder.h"

namespace {

using nlohmann::json;

// A player at the driver: each call runs some commands and returns the JSON lines printed.
class Player {
 public:
  explicit Player(const std::filesystem::path& folder) {
    driver::GameHooks hooks = program::gameHooks();
    juegoquiz::reiniciarProceso();
    driver_ = std::make_unique<driver::Driver>(
        driver::DriverOptions{std::string(juegoquiz::kEscenaEnJson), "JuegoQuiz", folder.string()},
        hooks, out_, err_);
  }

  void run(const std::string& commands) {
    std::istringstream in(commands);
    const int code = driver_->run(in, "playthrough");
    ASSERT_EQ(code, 0) << err_.str() << "\nwhile running:\n" << commands;
  }
  json dump() {
    out_.str("");
    run("dump\n");
    return json::parse(out_.str());
  }
  bool shown(const json& d, const std::string& name) {
    const auto& list = d["shown"];
    return std::find(list.begin(), list.end(), name) != list.end();
  }

 private:
  std::ostringstream out_, err_;
  std::unique_ptr<driver::Driver> driver_;
};

const char* kBandButtons[] = {"BotonDificultadPrincipiante", "BotonDificultadNormal",
                              "BotonDificultadDificil", "BotonDificultadMuyDificil",
                              "BotonDificultadFanatico"};
const char* kBandScreens[] = {"DificultadPrincipiante", "DificultadNormal", "DificultadDificil",
                              "DificultadMuyDificil", "DificultadFanatico"};

class Playthrough : public ::testing::Test {
 protected:
  // Taps a tile, one of its answers, and the way back to the band screen.
  static std::string answer(int n, int k) {
    const std::string q = std::to_string(n);
    return "tap Pregunta" + q + "\ntap Pregunta" + q + "Respuesta" + std::to_string(k + 1) +
           "\ntap Pregunta" + q + "Volver\n";
  }
  std::string answerBand(int band, int skip = 0) {
    std::string s;
    for (int n = band * 25 + 1; n <= band * 25 + 25; ++n)
      if (n != skip) s += answer(n, quiz_.preguntas[static_cast<std::size_t>(n - 1)].correcta);
    return s;
  }

  // The chapters of the game, in the order a player meets them (the test runs them in turn).
 public:
  void startOnTheMenu(Player& p) {
    p.run("frames 2\n");
    json d = p.dump();
    ASSERT_TRUE(p.shown(d, "MenuPrincipal"));
    EXPECT_FALSE(p.shown(d, "SelectorDeDificultad"));
    EXPECT_EQ(d["record"]["EstrellasGanadas"], 0);

    // A locked band answers with the not-enough-stars panel, which closes again.
    p.run("tap BotonJugar\ntap BotonDificultadNormal\n");
    d = p.dump();
    EXPECT_TRUE(p.shown(d, "PanelFaltanEstrellas"));
    EXPECT_FALSE(p.shown(d, "DificultadNormal"));
    p.run("tap PanelFaltanEstrellasAceptar\n");
  }

  void firstBand(Player& p) {
    json d;
    // Band 0: question 1 wrong, the rest right.
    const int wrong = (quiz_.preguntas[0].correcta + 1) % 4;
    p.run("tap BotonDificultadPrincipiante\n" + answer(1, wrong) + answerBand(0, 1));
    d = p.dump();
    EXPECT_EQ(d["record"]["EstrellasGanadas"], 24);
    EXPECT_EQ(d["record"]["EstrellasPerdidas"], 1);
    EXPECT_EQ(d["record"]["Pregunta1CorrectaIncorrecta"], "in");
    EXPECT_EQ(d["record"]["DificultadNormalDesbloqueada"], true) << "awarded at exactly 20";
    EXPECT_EQ(d["record"]["ModoFacilCompleto"], false);
    EXPECT_EQ(d["labels"]["EstrellasGanadasText"], "24");

    // Progress survives a restart of the process.
    p.run("restart\nframes 1\n");
    d = p.dump();
    EXPECT_EQ(d["record"]["EstrellasGanadas"], 24);
    EXPECT_EQ(d["labels"]["EstrellasPerdidasText"], "1");
    EXPECT_TRUE(p.shown(d, "MenuPrincipal"));
  }

  void minigameGivesTheStarBack(Player& p) {
    json d;
    // The lost star comes back through the minigame: 50 taps, then the closing control.
    std::string taps;
    for (int i = 0; i < 50; ++i) taps += "tap Criatura\n";
    p.run("tap BotonRecuperarEstrellas\n" + taps);
    d = p.dump();
    EXPECT_TRUE(p.shown(d, "BotonCerrarMiniJuego"))
        << "the closing control appears once it exploded";
    p.run("tap BotonCerrarMiniJuego\nframes 3\n");
    d = p.dump();
    EXPECT_FALSE(p.shown(d, "CanvasMiniJuego"));
    EXPECT_EQ(d["record"]["EstrellasPerdidas"], 0);
    EXPECT_EQ(d["record"]["Pregunta1CorrectaIncorrecta"], "");

    // Question 1 answered right completes band 0.
    p.run("tap BotonJugar\ntap BotonDificultadPrincipiante\n" +
          answer(1, quiz_.preguntas[0].correcta) + "frames 1\n");
    d = p.dump();
    EXPECT_EQ(d["record"]["ModoFacilCompleto"], true);
    EXPECT_TRUE(p.shown(d, "LogroCompletoModoFacil"));
    p.run("tap DificultadPrincipianteVolver\nframes 1\n");  // a screen-keeping reload
    d = p.dump();
    EXPECT_TRUE(p.shown(d, "SelectorDeDificultad"));
    EXPECT_TRUE(p.shown(d, "NormalDesbloqueado"));
    EXPECT_TRUE(p.shown(d, "DificilBloqueado"));
  }

  void remainingBands(Player& p) {
    json d;
    // Bands 1 to 4, each opened by its request once the stars are there.
    for (int b = 1; b < 5; ++b) {
      p.run(std::string("tap ") + kBandButtons[b] + "\n");
      d = p.dump();
      ASSERT_TRUE(p.shown(d, kBandScreens[b]))
          << "band " << b << " should be open at " << d["record"]["EstrellasGanadas"];
      p.run(answerBand(b) + "tap " + kBandScreens[b] + "Volver\nframes 1\n");
      p.run("restart\nframes 1\n");
      d = p.dump();
      EXPECT_EQ(d["record"]["EstrellasGanadas"], 25 * (b + 1)) << "saved across a restart";
      p.run("tap BotonJugar\n");
    }
    d = p.dump();
    for (const char* flag : {"ModoNormalCompleto", "ModoDificilCompleto", "ModoMuyDificilCompleto",
                             "ModoFanaticoCompleto", "DificultadDificilDesbloqueada",
                             "DificultadMuyDificilDesbloqueada", "DificultadFanaticoDesbloqueada"})
      EXPECT_EQ(d["record"][flag], true) << flag;
    EXPECT_TRUE(p.shown(d, "PanelJuegoCompletado")) << "125 stars: the completion panel";
    p.run("tap PanelJuegoCompletadoAceptar\nframes 1\n");
    d = p.dump();
    EXPECT_FALSE(p.shown(d, "PanelJuegoCompletado"));
  }

  void achievementsAndErasing(Player& p) {
    json d;
    // The achievements list shows all nine earned.
    p.run("tap SelectorVolver\ntap BotonLogros\n");
    d = p.dump();
    for (int i = 1; i <= 9; ++i) {
      EXPECT_TRUE(p.shown(d, "Logro" + std::to_string(i)));
      EXPECT_FALSE(p.shown(d, "BloqueadoLogro" + std::to_string(i)));
    }

    // Erasing asks first, then starts over; a restart finds the empty game.
    p.run(
        "tap ListaLogrosCerrar\ntap BotonTuPartida\ntap BotonBorrarPartida\ntap "
        "PanelConfirmarBorrarAceptar\nframes "
        "1\n");
    p.run("restart\nframes 1\n");
    d = p.dump();
    EXPECT_EQ(d["record"]["EstrellasGanadas"], 0);
    EXPECT_EQ(d["record"]["ModoFacilCompleto"], false);
    EXPECT_EQ(d["record"]["Pregunta125CorrectaIncorrecta"], "");
    EXPECT_EQ(d["labels"]["EstrellasGanadasText"], "0");
  }

 protected:
  testing_support::ScratchFolder scratch_;
  std::filesystem::path folder_ = scratch_ / "datos";
  content::Quiz quiz_ = testing_support::shippedQuiz();
};

TEST_F(Playthrough, FromAFreshStartToTheCompletedGameAndBackToNothing) {
  Player p(folder_);
  // Each chapter goes on from where the one before left the game; a fatal failure ends it.
  for (void (Playthrough::*chapter)(Player&) :
       {&Playthrough::startOnTheMenu, &Playthrough::firstBand,
        &Playthrough::minigameGivesTheStarBack, &Playthrough::remainingBands,
        &Playthrough::achievementsAndErasing}) {
    (this->*chapter)(p);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
