// Difficulty gates: band requests and marks at their thresholds, the completion panel, and
// the hidden full unlock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Ajustes.h"
#include "game/progress/Compuertas.h"
#include "host/Host.h"
#include "tests/support/CaseName.h"
#include "tests/support/QuizFixture.h"

namespace {

using testing_support::PrintTo;

using juegoquiz::kCompuertas;
using juegoquiz::registro;
using Nombres = std::set<std::string>;

class Difficulty : public testing_support::QuizTest {
 protected:
  void conEstrellas(int estrellas) {
    recargarCon([&](juegoquiz::RegistroProgreso& r) { r.EstrellasGanadas = estrellas; });
  }
};

struct Peticion {
  std::string name;
  std::size_t compuerta;  // 0..3 for bands 1..4
  int estrellas;
  bool abre;
  std::string pantalla;  // the band's screen
};

class BandRequest : public Difficulty, public testing::WithParamInterface<Peticion> {};

TEST_P(BandRequest, OpensTheBandFromItsThresholdOn) {
  const Peticion& p = GetParam();
  const juegoquiz::Compuerta& c = kCompuertas[p.compuerta];
  conEstrellas(p.estrellas);
  const auto antes = activos();
  const int guardadosAntes = guardados();
  llamar(c.banda.peticion);
  const Nombres esperados =
      p.abre ? Nombres{p.pantalla, "SelectorDeDificultad"} : Nombres{"PanelFaltanEstrellas"};
  EXPECT_EQ(cambiados(antes, activos()), esperados);
  EXPECT_EQ(guardados(), guardadosAntes);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, BandRequest,
    testing::Values(Peticion{"Normal19", 0, 19, false, "DificultadNormal"},
                    Peticion{"Normal20", 0, 20, true, "DificultadNormal"},
                    Peticion{"Dificil39", 1, 39, false, "DificultadDificil"},
                    Peticion{"Dificil40", 1, 40, true, "DificultadDificil"},
                    Peticion{"MuyDificil59", 2, 59, false, "DificultadMuyDificil"},
                    Peticion{"MuyDificil60", 2, 60, true, "DificultadMuyDificil"},
                    Peticion{"Fanatico99", 3, 99, false, "DificultadFanatico"},
                    Peticion{"Fanatico100", 3, 100, true, "DificultadFanatico"},
                    Peticion{"NormalWith125", 0, 125, true, "DificultadNormal"},
                    Peticion{"FanaticoWithNone", 3, 0, false, "DificultadFanatico"},
                    Peticion{"NormalBelowZero", 0, -1, false, "DificultadNormal"}),
    testing_support::caseName<Peticion>);

struct Marcas {
  std::string name;
  int estrellas;
  std::size_t abiertas;  // bands 1.. open, in gate order
  bool panelCompletado;
};

class MarksAtStartUp : public Difficulty, public testing::WithParamInterface<Marcas> {};

TEST_P(MarksAtStartUp, FollowTheStarsEarned) {
  const Marcas& m = GetParam();
  arrancar();
  conEstrellas(m.estrellas);
  for (std::size_t i = 0; i < kCompuertas.size(); ++i) {
    const bool abierta = i < m.abiertas;
    EXPECT_EQ(activo(kCompuertas[i].banda.abierta), abierta) << kCompuertas[i].banda.abierta;
    EXPECT_EQ(activo(kCompuertas[i].banda.cerrada), !abierta) << kCompuertas[i].banda.cerrada;
  }
  EXPECT_EQ(activo("PanelJuegoCompletado"), m.panelCompletado);

  // Each mark is set both ways: marks left the wrong way round are put right by the check.
  for (const auto& c : kCompuertas) {
    objeto(c.banda.abierta).setShown(!activo(c.banda.abierta));
    objeto(c.banda.cerrada).setShown(!activo(c.banda.cerrada));
  }
  llamar("VerificarDificultadDesbloqueada");
  for (std::size_t i = 0; i < kCompuertas.size(); ++i) {
    const bool abierta = i < m.abiertas;
    EXPECT_EQ(activo(kCompuertas[i].banda.abierta), abierta) << kCompuertas[i].banda.abierta;
    EXPECT_EQ(activo(kCompuertas[i].banda.cerrada), !abierta) << kCompuertas[i].banda.cerrada;
  }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, MarksAtStartUp,
                         testing::Values(Marcas{"None", 0, 0, false}, Marcas{"At19", 19, 0, false},
                                         Marcas{"At20", 20, 1, false}, Marcas{"At39", 39, 1, false},
                                         Marcas{"At40", 40, 2, false}, Marcas{"At59", 59, 2, false},
                                         Marcas{"At60", 60, 3, false}, Marcas{"At99", 99, 3, false},
                                         Marcas{"At100", 100, 4, false},
                                         Marcas{"At124", 124, 4, false},
                                         Marcas{"At125", 125, 4, true},
                                         Marcas{"At200", 200, 4, true}),
                         testing_support::caseName<Marcas>);

// The marks are set only when the check runs: stars earned later in the same load leave them.
TEST_F(Difficulty, AnswersDoNotRefreshTheMarks) {
  conEstrellas(19);
  llamar("Respuesta", "1co");
  EXPECT_TRUE(activo("NormalBloqueado"));
  EXPECT_FALSE(activo("NormalDesbloqueado"));
  llamar("VerificarDificultadDesbloqueada");
  EXPECT_FALSE(activo("NormalBloqueado"));
  EXPECT_TRUE(activo("NormalDesbloqueado"));
}

TEST_F(Difficulty, TheCompletionPanelGreetsTheFirstCheckOfALoadAndLeavesWithTheNext) {
  conEstrellas(125);
  EXPECT_TRUE(activo("PanelJuegoCompletado"));
  llamar("VerificarDificultadDesbloqueada");
  EXPECT_FALSE(activo("PanelJuegoCompletado"));
  llamar("VerificarDificultadDesbloqueada");
  EXPECT_FALSE(activo("PanelJuegoCompletado"));
  // A new load greets again.
  conEstrellas(125);
  EXPECT_TRUE(activo("PanelJuegoCompletado"));
}

TEST_F(Difficulty, BelowTheCompletionTheCheckLeavesThePanelAsItIs) {
  conEstrellas(124);
  objeto("PanelJuegoCompletado").setShown(true);
  llamar("VerificarDificultadDesbloqueada");
  llamar("VerificarDificultadDesbloqueada");
  EXPECT_TRUE(activo("PanelJuegoCompletado"));
}

TEST_F(Difficulty, TheDestroyedCompletionPanelIsGoneUntilTheNextLoad) {
  conEstrellas(125);
  llamar("DestruirPantallaJuegoCompletado");
  EXPECT_FALSE(existe("PanelJuegoCompletado"));
  llamar("VerificarDificultadDesbloqueada");  // nothing left to show or hide
  EXPECT_FALSE(existe("PanelJuegoCompletado"));
  EXPECT_TRUE(services.log.lines.empty());
  conEstrellas(125);
  EXPECT_TRUE(activo("PanelJuegoCompletado"));
}

class HiddenUnlock : public Difficulty {
 protected:
  void activar(int veces) {
    for (int i = 0; i < veces; ++i) llamar("DesbloquearTodasLasEstrellas");
  }
  static constexpr int kVeces = juegoquiz::kActivacionesDesbloqueo;
};

TEST_F(HiddenUnlock, OneActivationShortDoesNothing) {
  arrancar();
  const int cargas = host->loadsDone();
  activar(kVeces - 1);
  EXPECT_EQ(registro().EstrellasGanadas, 0);
  EXPECT_EQ(host->loadsDone(), cargas);
}

TEST_F(HiddenUnlock, ActivationsBeforeAReloadAreForgotten) {
  arrancar();
  activar(kVeces - 1);
  recargarCon([](juegoquiz::RegistroProgreso&) {});
  const int cargas = host->loadsDone();
  activar(kVeces - 1);
  EXPECT_EQ(registro().EstrellasGanadas, 0);
  EXPECT_EQ(host->loadsDone(), cargas);
}

TEST_F(HiddenUnlock, TheCountWithinOneLoadSetsTheStarsAndOpensEveryBand) {
  arrancar();
  for (const char* codigo : {"2co", "30co", "77co", "9in"}) llamar("Respuesta", codigo);
  const int guardadosAntes = guardados();
  const int cargas = host->loadsDone();
  activar(kVeces);
  EXPECT_EQ(registro().EstrellasGanadas, 125);  // set, not added to the three right answers
  EXPECT_EQ(registro().EstrellasPerdidas, 1);
  EXPECT_EQ(registro().codigo(30), "co");
  EXPECT_EQ(registro().codigo(9), "in");
  EXPECT_EQ(host->loadsDone(), cargas + 1);
  frames(1);
  for (const auto& c : kCompuertas) EXPECT_TRUE(activo(c.banda.abierta)) << c.banda.abierta;
  EXPECT_TRUE(activo("PanelJuegoCompletado"));
  EXPECT_EQ(texto("EstrellasGanadasText"), "125");
  EXPECT_EQ(guardados(), guardadosAntes);  // not saved: the next save carries it
}

TEST_F(HiddenUnlock, ActivationsPastTheCountOnlyCount) {
  arrancar();
  const int cargas = host->loadsDone();
  // All in one frame, so that they reach the same controller before its reload: the answer
  // after the unlock must keep its star through the activations that follow.
  auto activarEnEsteFotograma = [&] {
    host->call(objeto("GameManager"), "GameManager", "DesbloquearTodasLasEstrellas", std::nullopt);
  };
  for (int i = 0; i < kVeces; ++i) activarEnEsteFotograma();
  host->call(objeto("GameManager"), "GameManager", "Respuesta", "7co");
  activarEnEsteFotograma();
  activarEnEsteFotograma();
  frames(1);
  EXPECT_EQ(host->loadsDone(), cargas + 1);
  EXPECT_EQ(registro().EstrellasGanadas, 126);
}

TEST_F(HiddenUnlock, IsLostWithTheProcessWhenNothingSavedIt) {
  arrancar();
  llamar("Respuesta", "4co");
  activar(kVeces);
  frames(1);
  arrancar();
  EXPECT_EQ(registro().EstrellasGanadas, 1);
}

}  // namespace
