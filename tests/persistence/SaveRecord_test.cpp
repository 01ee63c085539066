// The save record meets the progress record in two copies, one each way; between them all 136
// members travel and nothing else does.
#include <gtest/gtest.h>

#include "tests/support/AchievementFlags.h"

#include "game/persistence/DatosAGuardar.h"
#include "tests/persistence/SampleRecords.h"

namespace juegoquiz {
namespace {

class SaveRecord : public ::testing::Test {
 protected:
  void SetUp() override { reiniciarProceso(); }
  void TearDown() override { reiniciarProceso(); }
};

TEST_F(SaveRecord, CopiesAllMembersFromTheProgressRecordAndBack) {
  const DatosAGuardar original = prueba::variado();
  original.copiarEn(registro());
  EXPECT_EQ(registro().EstrellasGanadas, original.EstrellasGanadas);
  EXPECT_EQ(registro().codigo(4), std::nullopt);
  EXPECT_EQ(registro().codigo(1), original.CorrectaIncorrecta[0]);
  EXPECT_TRUE(testing_support::banderaDe(registro(), "ModoFacilCompleto"));
  EXPECT_FALSE(testing_support::banderaDe(registro(), "ModoNormalCompleto"));
  EXPECT_TRUE(testing_support::banderaDe(registro(), "DificultadFanaticoDesbloqueada"));
  EXPECT_EQ(DatosAGuardar(registro()), original);
}

TEST_F(SaveRecord, FlagsFollowTheAchievementTable) {
  for (std::size_t i = 0; i < kLogros.size(); ++i) {
    SCOPED_TRACE(kLogros[i].bandera);
    reiniciarProceso();
    registro().Logros[i] = true;
    const DatosAGuardar d(registro());
    for (std::size_t j = 0; j < d.Banderas.size(); ++j) EXPECT_EQ(d.Banderas[j], i == j);
  }
}

TEST_F(SaveRecord, CopyLeavesTheControllerAlone) {
  auto* controlador = reinterpret_cast<GameManager*>(&registro());
  registro().gameManager = controlador;
  prueba::todoCompleto().copiarEn(registro());
  EXPECT_EQ(registro().gameManager, controlador);
}

TEST(FreshRecord, CodesArePresentAndEmpty) {
  const DatosAGuardar d = DatosAGuardar::nuevaPartida();
  EXPECT_EQ(d.EstrellasGanadas, 0);
  EXPECT_EQ(d.EstrellasPerdidas, 0);
  for (const auto& c : d.CorrectaIncorrecta) EXPECT_EQ(c, std::optional<std::string>(""));
  for (bool b : d.Banderas) EXPECT_FALSE(b);
}

}  // namespace
}  // namespace juegoquiz
