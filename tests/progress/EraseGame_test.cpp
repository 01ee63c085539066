// Erasing the game: a fresh record, saved, then a reload; a later process finds it fresh too.
#include <gtest/gtest.h>

#include "game/progress/Compuertas.h"
#include "game/progress/RegistroComoJson.h"
#include "host/Host.h"
#include "tests/support/AchievementFlags.h"
#include "tests/support/QuizFixture.h"

namespace {

using juegoquiz::registro;

class EraseGame : public testing_support::QuizTest {
 protected:
  // What a first start without a file gives, as the dump shows it.
  nlohmann::ordered_json registroNuevo() {
    arrancar();
    return testing_support::registroJson();
  }
};

TEST_F(EraseGame, StartsOverFromAFreshRecordAndAFreshScene) {
  const auto nuevo = registroNuevo();
  for (const char* codigo : {"1co", "2in", "80co"}) llamar("Respuesta", codigo);
  recargarCon([](juegoquiz::RegistroProgreso& r) {
    r.EstrellasGanadas = 125;  // as after the hidden full unlock
    r.EstrellasPerdidas = 5;
    r.codigo(9) = "otro";
    r.Logros.fill(true);
  });
  const int guardadosAntes = guardados();
  const int cargas = host->loadsDone();

  llamar("BorrarPartida");
  EXPECT_EQ(diferencias(nuevo, testing_support::registroJson()), "[]");
  EXPECT_EQ(guardados(), guardadosAntes + 1);
  EXPECT_EQ(host->loadsDone(), cargas + 1);

  frames(1);
  EXPECT_FALSE(activo("Pregunta1PalomaCorrecto"));
  EXPECT_FALSE(activo("Pantalla2BloqueadaIncorrecto"));
  EXPECT_EQ(texto("EstrellasGanadasText"), testing_support::kEtiquetaSinEscribir);
  for (const auto& c : juegoquiz::kCompuertas) EXPECT_TRUE(activo(c.banda.cerrada));
  EXPECT_FALSE(activo("PanelJuegoCompletado"));
  EXPECT_FALSE(testing_support::copiaDe(logros(), "CompletoModoFacil"));
  EXPECT_FALSE(testing_support::copiaDe(logros(), "DesbloqueoDificultadFanatico"));
  llamar("IniciarMinijuego");
  EXPECT_TRUE(activo("PanelNoHayEstrellasParaRecuperar"));

  // The file holds the fresh record: codes "" (not absent), counters 0, flags false.
  arrancar();
  EXPECT_EQ(diferencias(nuevo, testing_support::registroJson()), "[]");
}

TEST_F(EraseGame, WithNothingAnsweredStillWritesTheFileAndReloads) {
  registroNuevo();
  ASSERT_FALSE(std::filesystem::exists(archivo()));
  const int cargas = host->loadsDone();
  llamar("BorrarPartida");
  EXPECT_TRUE(std::filesystem::exists(archivo()));
  EXPECT_EQ(guardados(), 1);
  EXPECT_EQ(host->loadsDone(), cargas + 1);
}

// A save that fails ends the operation before its reload.
TEST_F(EraseGame, AFailedSaveLeavesTheSceneAsItIs) {
  registroNuevo();
  llamar("Respuesta", "5co");
  std::filesystem::remove_all(carpeta.ruta());
  const int cargas = host->loadsDone();
  llamar("BorrarPartida");
  EXPECT_EQ(host->loadsDone(), cargas);
  EXPECT_TRUE(activo("Pregunta5PalomaCorrecto"));
  ASSERT_EQ(services.log.lines.size(), 1u);
  EXPECT_NE(services.log.lines[0].find("GameManager.BorrarPartida"), std::string::npos);
}

}  // namespace
