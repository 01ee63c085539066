// Screenshots of the main screens, drawn by the software renderer as the driver's
// `screenshot` does once their transitions have settled, checked for what must be there: not blank,
// and the named objects drawn in their own colours inside their own rectangles. Colours and
// rectangles come from the scene itself (the driver's dump and objects), not from golden images.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/driver/Driver.h"
#include "app/juegoquiz/GameHooks.h"
#include "app/juegoquiz/WindowedGame.h"
#include "game/Juego.h"
#include "game/progress/RegistroComoJson.h"
#include "game/progress/RegistroProgreso.h"
#include "tests/frontend/PngImage.h"
#include "tests/support/ScratchFolder.h"

namespace {

using frontend_tests::PngImage;
using nlohmann::json;

class Screenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    driver::GameHooks hooks = program::gameHooks();
    juegoquiz::reiniciarProceso();
    driver_ = std::make_unique<driver::Driver>(
        driver::DriverOptions{std::string(juegoquiz::kEscenaEnJson), "JuegoQuiz",
                              (folder_ / "datos").string()},
        hooks, out_, err_);
    run("frames 2\n");
  }

  void run(const std::string& commands) {
    std::istringstream in(commands);
    ASSERT_EQ(driver_->run(in, "screenshots"), 0) << err_.str();
  }
  json query(const std::string& command) {
    out_.str("");
    run(command + "\n");
    return json::parse(out_.str());
  }
  PngImage shot() {
    const std::string path = (folder_ / "shot.png").string();
    // Screens come in over a fifth of a second: the shot waits for them to settle.
    run("wait 0.3\nscreenshot " + path + "\n");
    dump_ = query("dump");
    objects_ = query("objects");
    return frontend_tests::readPng(path);
  }

  // The share of the pixels inside `name`'s rectangle drawn in its own image colour.
  double ownColourShare(const PngImage& img, const std::string& name) {
    const json& rgba = dump_["images"][name]["rgba"];
    const frontend_tests::Rgb want{static_cast<int>(rgba[0].get<double>() * 255 + 0.5),
                                   static_cast<int>(rgba[1].get<double>() * 255 + 0.5),
                                   static_cast<int>(rgba[2].get<double>() * 255 + 0.5)};
    for (const json& o : objects_) {
      if (o["name"] != name) continue;
      const double sx = img.width / 540.0, sy = img.height / 960.0;
      const int x0 = static_cast<int>(o["rect"][0].get<double>() * sx);
      const int y0 = static_cast<int>(o["rect"][1].get<double>() * sy);
      const int x1 =
          static_cast<int>((o["rect"][0].get<double>() + o["rect"][2].get<double>()) * sx);
      const int y1 =
          static_cast<int>((o["rect"][1].get<double>() + o["rect"][3].get<double>()) * sy);
      int hits = 0, all = 0;
      for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x, ++all)
          if (frontend_tests::near(img.at(x, y), want, 12)) ++hits;
      return all ? static_cast<double>(hits) / all : 0;
    }
    ADD_FAILURE() << "no object " << name;
    return 0;
  }

  static std::size_t distinctColours(const PngImage& img) {
    std::set<int> seen;
    for (int y = 0; y < img.height; y += 3)
      for (int x = 0; x < img.width; x += 3) {
        const auto c = img.at(x, y);
        seen.insert(c.r << 16 | c.g << 8 | c.b);
      }
    return seen.size();
  }

  testing_support::ScratchFolder scratch_;
  std::filesystem::path folder_ = scratch_.path();
  std::ostringstream out_, err_;
  std::unique_ptr<driver::Driver> driver_;
  json dump_, objects_;
};

TEST_F(Screenshots, MainMenu) {
  const PngImage img = shot();
  EXPECT_EQ(img.width, 540);
  EXPECT_EQ(img.height, 960);
  EXPECT_GT(distinctColours(img), 20u) << "not blank";
  for (const char* button : {"BotonJugar", "BotonLogros", "BotonTuPartida"})
    EXPECT_GT(ownColourShare(img, button), 0.5) << button;
  EXPECT_GT(ownColourShare(img, "IconoEstrellasGanadas"), 0.1);
}

TEST_F(Screenshots, BandScreenWithTicksAndCrosses) {
  run("tap BotonJugar\ntap BotonDificultadPrincipiante\n"
      "tap Pregunta1\ncall GameManager GameManager Respuesta 1co\ntap Pregunta1Volver\n"
      "tap Pregunta2\ncall GameManager GameManager Respuesta 2in\ntap Pregunta2Volver\n");
  const PngImage img = shot();
  EXPECT_GT(ownColourShare(img, "Pregunta1PalomaCorrecto"), 0.1) << "the tick is drawn";
  EXPECT_GT(ownColourShare(img, "Pregunta2PalomaIncorrecto"), 0.1) << "the cross is drawn";
  EXPECT_LT(ownColourShare(img, "Pregunta3PalomaCorrecto"), 0.01) << "no tick unanswered";
  EXPECT_GT(ownColourShare(img, "Pregunta25"), 0.5) << "all 25 tiles";
}

TEST_F(Screenshots, AQuestionAndItsRevealedHint) {
  run("tap BotonJugar\ntap BotonDificultadPrincipiante\ntap Pregunta3\n");
  PngImage img = shot();
  for (int k = 1; k <= 4; ++k) {
    const std::string name = "Pregunta3Respuesta" + std::to_string(k);
    EXPECT_GT(ownColourShare(img, name), 0.5) << name;
  }
  run("tap Pregunta3Pista\nwait 1.1\n");
  img = shot();
  EXPECT_GT(ownColourShare(img, "Respuesta3"), 0.5) << "the answer panel";
  EXPECT_GT(ownColourShare(img, "BotonRecuperarMonedas3"), 0.5);
  EXPECT_GT(ownColourShare(img, "Pregunta3Respuesta2"), 0.5) << "the veil is gone";
}

TEST_F(Screenshots, MinigameAndAchievementsList) {
  run("tap BotonJugar\ntap BotonDificultadPrincipiante\ntap Pregunta1\n"
      "call GameManager GameManager Respuesta 1in\ntap Pregunta1Volver\n"
      "tap DificultadPrincipianteVolver\nframes 1\ntap SelectorVolver\n"
      "tap BotonRecuperarEstrellas\nframes 1\n");
  PngImage img = shot();
  EXPECT_GT(ownColourShare(img, "Criatura"), 0.2) << "the creature";
  EXPECT_GT(ownColourShare(img, "BotonVolverMiniJuego"), 0.5);
  run("tap BotonVolverMiniJuego\ntap BotonLogros\n");
  img = shot();
  EXPECT_GT(ownColourShare(img, "ListaLogrosCaja"), 0.2);
  for (int i = 1; i <= 9; ++i)
    EXPECT_GT(ownColourShare(img, "BloqueadoLogro" + std::to_string(i)), 0.1)
        << "locked icon " << i;
}

}  // namespace
