// The record in the driver's dump: every member by its name, in record order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progress/RegistroComoJson.h"
#include "tests/support/AchievementFlags.h"
#include "tests/support/QuizFixture.h"

namespace {

using juegoquiz::registro;

TEST(RecordAsJson, ListsTheMembersByNameInRecordOrder) {
  juegoquiz::reiniciarProceso();
  std::vector<std::string> esperadas{"EstrellasGanadas", "EstrellasPerdidas"};
  for (int n = 1; n <= juegoquiz::kPreguntas; ++n)
    esperadas.push_back("Pregunta" + std::to_string(n) + "CorrectaIncorrecta");
  for (const char* bandera :
       {"ModoFacilCompleto", "ModoNormalCompleto", "ModoDificilCompleto", "ModoMuyDificilCompleto",
        "ModoFanaticoCompleto", "DificultadNormalDesbloqueada", "DificultadDificilDesbloqueada",
        "DificultadMuyDificilDesbloqueada", "DificultadFanaticoDesbloqueada", "MenuPrincipalActivo",
        "SelectorDeDificultadActivo", "DificultadPrincipianteActivo", "DificultadNormalActivo",
        "DificultadDificilActivo", "DificultadMuyDificilActivo", "DificultadFanaticoActivo"})
    esperadas.emplace_back(bandera);

  const auto json = testing_support::registroJson();
  std::vector<std::string> claves;
  for (const auto& [clave, valor] : json.items()) claves.push_back(clave);
  EXPECT_EQ(claves, esperadas);
}

TEST(RecordAsJson, GivesAbsentCodesAsNullAndEveryOtherValueAsItIs) {
  juegoquiz::reiniciarProceso();
  registro().EstrellasGanadas = -3;
  registro().EstrellasPerdidas = 70000;
  registro().codigo(1) = "co";
  registro().codigo(2) = "";
  registro().codigo(125) = "otro";
  testing_support::banderaDe(registro(), "DificultadMuyDificilDesbloqueada") = true;
  const auto json = testing_support::registroJson();
  juegoquiz::reiniciarProceso();

  EXPECT_EQ(json["EstrellasGanadas"], -3);
  EXPECT_EQ(json["EstrellasPerdidas"], 70000);
  EXPECT_EQ(json["Pregunta1CorrectaIncorrecta"], "co");
  EXPECT_EQ(json["Pregunta2CorrectaIncorrecta"], "");
  EXPECT_TRUE(json["Pregunta3CorrectaIncorrecta"].is_null());
  EXPECT_EQ(json["Pregunta125CorrectaIncorrecta"], "otro");
  EXPECT_EQ(json["DificultadMuyDificilDesbloqueada"], true);
  EXPECT_EQ(json["DificultadDificilDesbloqueada"], false);
}

class RecordAsJsonInScene : public testing_support::QuizTest {};

// The screen flags are true only between VerificarCanvasActivo and the start-up after it.
TEST_F(RecordAsJsonInScene, ShowsTheNotedScreensUntilTheNextStartUp) {
  arrancar();
  objeto("DificultadNormal").setShown(true);
  llamar("VerificarCanvasActivo");
  auto json = testing_support::registroJson();
  EXPECT_EQ(json["MenuPrincipalActivo"], true);
  EXPECT_EQ(json["DificultadNormalActivo"], true);
  EXPECT_EQ(json["DificultadDificilActivo"], false);
  frames(1);
  json = testing_support::registroJson();
  EXPECT_EQ(json["MenuPrincipalActivo"], false);
  EXPECT_EQ(json["DificultadNormalActivo"], false);
}

}  // namespace
