// Start-up: binds the new controller to the record that outlived the reload and saves nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/progress/RegistroComoJson.h"
#include "tests/support/AchievementFlags.h"
#include "tests/support/QuizFixture.h"

namespace {

using juegoquiz::registro;

class StartUp : public testing_support::QuizTest {};

TEST_F(StartUp, AsksForSixtyFramesAndNamesItselfTheController) {
  arrancar();
  EXPECT_EQ(services.frameRate.value, 60);
  EXPECT_EQ(registro().gameManager, &gm());
}

TEST_F(StartUp, AReloadReplacesTheControllerAndReadsNoFile) {
  arrancar();
  llamar("Respuesta", "7co");
  // The file now says something else; a reload must not look at it.
  std::filesystem::remove(archivo());
  host->loadScene(juegoquiz::kNombreEscena);
  // Until the new controller starts, the record names none rather than a destroyed one.
  EXPECT_EQ(registro().gameManager, nullptr);
  frames(1);
  EXPECT_EQ(registro().gameManager, &gm());
  EXPECT_EQ(registro().codigo(7), "co");
  EXPECT_TRUE(activo("Pregunta7PalomaCorrecto"));
}

TEST_F(StartUp, SavesNothingAndChangesNothingInTheRecord) {
  arrancar();
  std::filesystem::remove(archivo());
  recargarCon([](juegoquiz::RegistroProgreso& r) {
    r.EstrellasGanadas = 33;
    r.EstrellasPerdidas = 4;
    r.codigo(9) = "co";
    r.codigo(10) = "in";
    testing_support::banderaDe(r, "ModoDificilCompleto") = true;
  });
  const auto despuesDelArranque = testing_support::registroJson();
  EXPECT_EQ(guardados(), 0);
  EXPECT_FALSE(std::filesystem::exists(archivo()));
  EXPECT_EQ(despuesDelArranque["EstrellasGanadas"], 33);
  EXPECT_EQ(despuesDelArranque["Pregunta10CorrectaIncorrecta"], "in");
  EXPECT_EQ(despuesDelArranque["ModoDificilCompleto"], true);
}

TEST_F(StartUp, CopiesTheAchievementFlagsToThePanel) {
  arrancar();
  recargarCon([](juegoquiz::RegistroProgreso& r) {
    testing_support::banderaDe(r, "ModoNormalCompleto") = true;
    testing_support::banderaDe(r, "DificultadFanaticoDesbloqueada") = true;
  });
  const juegoquiz::LogrosScript& panel = logros();
  EXPECT_FALSE(testing_support::copiaDe(panel, "CompletoModoFacil"));
  EXPECT_TRUE(testing_support::copiaDe(panel, "CompletoModoNormal"));
  EXPECT_FALSE(testing_support::copiaDe(panel, "DesbloqueoDificultadMuyDificil"));
  EXPECT_TRUE(testing_support::copiaDe(panel, "DesbloqueoDificultadFanatico"));
}

// The save component is looked for on the controller's own object only: on another object
// it still loads the record, but the controller cannot save through it.
TEST_F(StartUp, FindsTheSaveComponentOnItsOwnObjectOnly) {
  auto& objetos = escena.objects;
  auto gameManager = std::find_if(objetos.begin(), objetos.end(),
                                  [](const host::ObjectDoc& o) { return o.name == "GameManager"; });
  ASSERT_NE(gameManager, objetos.end());
  ASSERT_EQ(gameManager->components.size(), 2u);
  host::ComponentDoc guardado = gameManager->components[1];
  gameManager->components.pop_back();
  auto canvas = std::find_if(objetos.begin(), objetos.end(),
                             [](const host::ObjectDoc& o) { return o.name == "Canvas"; });
  canvas->components.push_back(guardado);

  arrancar();
  llamar("Respuesta", "7co");
  EXPECT_EQ(guardados(), 0);
  ASSERT_EQ(services.log.lines.size(), 1u);
  EXPECT_NE(services.log.lines[0].find("GameManager.Respuesta"), std::string::npos);
}

}  // namespace
