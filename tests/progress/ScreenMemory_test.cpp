// Screen memory: VerificarCanvasActivo notes the screens on view and reloads; the next
// start-up leaves the last noted one alone on view and forgets the notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Ajustes.h"
#include "game/progress/Pantallas.h"
#include "host/Host.h"
#include "tests/support/CaseName.h"
#include "tests/support/QuizFixture.h"

namespace {

using testing_support::PrintTo;

using Nombres = std::vector<std::string>;

struct Caso {
  std::string name;
  Nombres mostrar;  // own flag set before the call
  Nombres ocultar;  // own flag cleared before the call
  Nombres notadas;  // screens noted by the call
  Nombres despues;  // screens shown after the reload and its start-up
};

class Pantallas : public testing_support::QuizTest {
 protected:
  void SetUp() override { arrancar(); }

  Nombres pantallasMostradas() const {
    Nombres nombres;
    for (const auto& p : juegoquiz::kPantallas)
      if (activo(p.pantalla.nombre)) nombres.emplace_back(p.pantalla.nombre);
    return nombres;
  }
  Nombres pantallasNotadas() const {
    Nombres nombres;
    for (std::size_t i = 0; i < juegoquiz::kPantallas.size(); ++i)
      if (juegoquiz::GameManager::PantallaNotada(i))
        nombres.emplace_back(juegoquiz::kPantallas[i].pantalla.nombre);
    return nombres;
  }
};

class ScreenMemory : public Pantallas, public testing::WithParamInterface<Caso> {};

TEST_P(ScreenMemory, ComeBackAfterTheReload) {
  const Caso& c = GetParam();
  for (const std::string& n : c.mostrar) objeto(n).setShown(true);
  for (const std::string& n : c.ocultar) objeto(n).setShown(false);
  const int cargas = host->loadsDone();

  llamar("VerificarCanvasActivo");  // the reload happens at the end of this frame
  EXPECT_EQ(host->loadsDone(), cargas + 1);
  EXPECT_EQ(pantallasNotadas(), c.notadas);

  frames(1);  // the new controller's start-up
  EXPECT_EQ(pantallasMostradas(), c.despues);
  EXPECT_EQ(pantallasNotadas(), Nombres{});
  EXPECT_EQ(guardados(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ScreenMemory,
    testing::Values(Caso{"OnlyTheMainMenu", {}, {}, {"MenuPrincipal"}, {"MenuPrincipal"}},
                    Caso{"OneBandScreenAlone",
                         {"DificultadMuyDificil"},
                         {"MenuPrincipal"},
                         {"DificultadMuyDificil"},
                         {"DificultadMuyDificil"}},
                    Caso{"SelectorAndBandTwoLeaveTheBandScreen",
                         {"SelectorDeDificultad", "DificultadDificil"},
                         {"MenuPrincipal"},
                         {"SelectorDeDificultad", "DificultadDificil"},
                         {"DificultadDificil"}},
                    Caso{"AllSevenLeaveTheLast",
                         {"SelectorDeDificultad", "DificultadPrincipiante", "DificultadNormal",
                          "DificultadDificil", "DificultadMuyDificil", "DificultadFanatico"},
                         {},
                         {"MenuPrincipal", "SelectorDeDificultad", "DificultadPrincipiante",
                          "DificultadNormal", "DificultadDificil", "DificultadMuyDificil",
                          "DificultadFanatico"},
                         {"DificultadFanatico"}},
                    // Nothing noted: the scene data decides, and it shows the main menu.
                    Caso{"NoneShown", {}, {"MenuPrincipal"}, {}, {"MenuPrincipal"}},
                    Caso{"UnderAHiddenParentIsNotNoted",
                         {"DificultadDificil"},
                         {"Canvas"},
                         {},
                         {"MenuPrincipal"}}),
    testing_support::caseName<Caso>);

class ScreensAndOtherReloads : public Pantallas {};

// The notes are consumed by the first start-up after them; later reloads open the scene as
// its data says.
TEST_F(ScreensAndOtherReloads, AreForgottenByTheReloadsThatFollow) {
  for (const char* operacion : {"BorrarPartida", "DesbloquearTodasLasEstrellas"}) {
    SCOPED_TRACE(operacion);
    objeto("SelectorDeDificultad").setShown(true);
    objeto("MenuPrincipal").setShown(false);
    llamar("VerificarCanvasActivo");
    frames(1);
    ASSERT_EQ(pantallasMostradas(), Nombres{"SelectorDeDificultad"});

    const int cargas = host->loadsDone();
    const int veces =
        std::string(operacion) == "BorrarPartida" ? 1 : juegoquiz::kActivacionesDesbloqueo;
    for (int i = 0; i < veces; ++i) llamar(operacion);
    frames(1);
    EXPECT_EQ(host->loadsDone(), cargas + 1);
    EXPECT_EQ(pantallasMostradas(), Nombres{"MenuPrincipal"});
  }
}

TEST_F(ScreensAndOtherReloads, ReopeningWithNothingNotedTouchesNoScreen) {
  objeto("SelectorDeDificultad").setShown(true);
  llamar("ReactivarCanvasAnterior");
  EXPECT_EQ(pantallasMostradas(), (Nombres{"MenuPrincipal", "SelectorDeDificultad"}));
}

}  // namespace
