// The achievements: the panel's per-frame check awards what is due, once, in table order, and
// the controller records and saves each award.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/Ajustes.h"
#include "game/progress/RegistroComoJson.h"
#include "tests/support/AchievementFlags.h"
#include "tests/support/CaseName.h"
#include "tests/support/QuizFixture.h"

namespace {

using testing_support::PrintTo;

using juegoquiz::CodigoResultado;
using juegoquiz::kLogros;
using juegoquiz::registro;

// Sits on the controller's object after GameManager, so it hears each award message once the
// controller has handled it: what it notes is the key and the saves done by then.
struct Oido {
  std::string clave;
  int guardados;
  bool operator==(const Oido&) const = default;
};
std::vector<Oido>& oidos() {
  static std::vector<Oido> lista;
  return lista;
}
int (*contarGuardados)() = nullptr;

class TestigoDeLogros : public host::Component {
 public:
  void LogrosDesbloqueados(std::optional<std::string_view> clave) {
    oidos().push_back({std::string(clave.value_or("<absent>")), contarGuardados()});
  }
};

void PrintTo(const Oido& o, std::ostream* os) {
  *os << o.clave << "@" << o.guardados;
}

class Achievements : public testing_support::QuizTest {
 protected:
  Achievements() {
    oidos().clear();
    if (!registry.find("TestigoDeLogros"))
      registry.add(host::ClassBuilder<TestigoDeLogros>("TestigoDeLogros")
                       .method("LogrosDesbloqueados", &TestigoDeLogros::LogrosDesbloqueados)
                       .build());
    auto gameManager =
        std::find_if(escena.objects.begin(), escena.objects.end(),
                     [](const host::ObjectDoc& o) { return o.name == "GameManager"; });
    gameManager->components.push_back({registry.find("TestigoDeLogros"), {}});
    instancia = this;
    contarGuardados = [] { return instancia->guardados(); };
  }

  // Questions `desde`..`hasta` all "co".
  static void correctas(juegoquiz::RegistroProgreso& r, int desde, int hasta) {
    for (int n = desde; n <= hasta; ++n) r.codigo(n) = "co";
  }
  bool avisoMostrado(const juegoquiz::Logro& l) const { return activo(l.aviso); }
  std::vector<std::string> avisosMostrados() const {
    std::vector<std::string> nombres;
    for (const auto& l : kLogros)
      if (avisoMostrado(l)) nombres.emplace_back(l.aviso);
    return nombres;
  }

  static Achievements* instancia;
};
Achievements* Achievements::instancia = nullptr;

using Oidos = std::vector<Oido>;
using Nombres = std::vector<std::string>;

TEST_F(Achievements, TwoBandsCompleteAtLoadAreAwardedInBandOrderWithOneSaveEach) {
  arrancar();
  const int antes = guardados();
  recargarCon([](juegoquiz::RegistroProgreso& r) {
    correctas(r, 1, 50);
    r.EstrellasGanadas = 50;
  });
  EXPECT_EQ(oidos(), (Oidos{{"FacilCompleto", antes + 1}, {"NormalCompleto", antes + 2}}));
  EXPECT_TRUE(testing_support::banderaDe(registro(), "ModoFacilCompleto"));
  EXPECT_TRUE(testing_support::banderaDe(registro(), "ModoNormalCompleto"));
  EXPECT_FALSE(testing_support::banderaDe(registro(), "ModoDificilCompleto"));
  EXPECT_TRUE(testing_support::copiaDe(logros(), "CompletoModoFacil"));
  EXPECT_TRUE(testing_support::copiaDe(logros(), "CompletoModoNormal"));
  EXPECT_EQ(avisosMostrados(), (Nombres{"LogroCompletoModoFacil", "LogroCompletoModoNormal"}));

  frames(5);  // awarded once: later frames do nothing more
  EXPECT_EQ(oidos().size(), 2u);
  EXPECT_EQ(guardados(), antes + 2);
}

TEST_F(Achievements, TheLastAnswerOfABandIsAwardedInTheNextFrame) {
  arrancar();
  recargarCon([](juegoquiz::RegistroProgreso& r) { correctas(r, 1, 24); });
  llamar("Respuesta", "25co");  // the check of this frame ran before the answer
  EXPECT_TRUE(oidos().empty());
  frames(1);
  EXPECT_EQ(oidos(), (Oidos{{"FacilCompleto", 2}}));
  EXPECT_TRUE(testing_support::banderaDe(registro(), "ModoFacilCompleto"));
}

TEST_F(Achievements, EachBandIsTestedOnItsOwn) {
  arrancar();
  recargarCon([](juegoquiz::RegistroProgreso& r) {
    correctas(r, 26, 50);
    correctas(r, 101, 125);
  });
  EXPECT_EQ(oidos(), (Oidos{{"NormalCompleto", 1}, {"FanaticoCompleto", 2}}));
}

struct BandaIncompleta {
  std::string name;
  int pregunta;  // the one question of band 0 that is not "co"
  CodigoResultado codigo;
};

class BandAchievementHeldBack : public Achievements,
                                public testing::WithParamInterface<BandaIncompleta> {};

TEST_P(BandAchievementHeldBack, ByOneCodeThatIsNotExactlyCo) {
  const BandaIncompleta& b = GetParam();
  arrancar();
  recargarCon([&](juegoquiz::RegistroProgreso& r) {
    correctas(r, 1, 25);
    r.codigo(b.pregunta) = b.codigo;
  });
  frames(2);
  EXPECT_TRUE(oidos().empty());
  EXPECT_FALSE(testing_support::banderaDe(registro(), "ModoFacilCompleto"));
  EXPECT_EQ(avisosMostrados(), Nombres{});
}

INSTANTIATE_TEST_SUITE_P(Codes, BandAchievementHeldBack,
                         testing::Values(BandaIncompleta{"WrongFirst", 1, "in"},
                                         BandaIncompleta{"EmptyLast", 25, ""},
                                         BandaIncompleta{"AbsentInTheMiddle", 13, std::nullopt},
                                         BandaIncompleta{"Capitals", 7, "CO"},
                                         BandaIncompleta{"TrailingSpace", 25, "co "}),
                         testing_support::caseName<BandaIncompleta>);

TEST_F(Achievements, AFlagTrueAtStartUpIsNeverAwardedAgain) {
  arrancar();
  recargarCon([](juegoquiz::RegistroProgreso& r) {
    correctas(r, 1, 25);
    r.EstrellasGanadas = 20;
    testing_support::banderaDe(r, "ModoFacilCompleto") = true;
    testing_support::banderaDe(r, "DificultadNormalDesbloqueada") = true;
  });
  frames(3);
  EXPECT_TRUE(oidos().empty());
  EXPECT_EQ(avisosMostrados(), Nombres{});
  EXPECT_EQ(guardados(), 0);
}

struct Conteo {
  std::string name;
  int estrellas;
  std::optional<std::string> clave;  // the opening achievement due, if any
};

class OpeningAchievement : public Achievements, public testing::WithParamInterface<Conteo> {};

TEST_P(OpeningAchievement, IsDueAtExactlyItsCount) {
  const Conteo& c = GetParam();
  arrancar();
  recargarCon([&](juegoquiz::RegistroProgreso& r) { r.EstrellasGanadas = c.estrellas; });
  frames(2);
  const Oidos esperados = c.clave ? Oidos{{*c.clave, 1}} : Oidos{};
  EXPECT_EQ(oidos(), esperados);
}

INSTANTIATE_TEST_SUITE_P(
    Estrellas, OpeningAchievement,
    testing::Values(Conteo{"At0", 0, std::nullopt}, Conteo{"At19", 19, std::nullopt},
                    Conteo{"At20", 20, "NormalDesbloqueada"}, Conteo{"At21", 21, std::nullopt},
                    Conteo{"At39", 39, std::nullopt}, Conteo{"At40", 40, "DificilDesbloqueada"},
                    Conteo{"At41", 41, std::nullopt}, Conteo{"At60", 60, "MuyDificilDesbloqueada"},
                    Conteo{"At61", 61, std::nullopt}, Conteo{"At99", 99, std::nullopt},
                    Conteo{"At100", 100, "FanaticoDesbloqueada"},
                    Conteo{"At101", 101, std::nullopt}, Conteo{"At125", 125, std::nullopt}),
    testing_support::caseName<Conteo>);

TEST_F(Achievements, NineteenToTwentyAwardsOnceAndTwentyOneNever) {
  arrancar();
  recargarCon([](juegoquiz::RegistroProgreso& r) { r.EstrellasGanadas = 19; });
  llamar("Respuesta", "30co");
  frames(3);
  EXPECT_EQ(oidos(), (Oidos{{"NormalDesbloqueada", 2}}));
  EXPECT_TRUE(avisoMostrado(kLogros[5]));
  llamar("Respuesta", "31co");
  frames(3);
  EXPECT_EQ(oidos().size(), 1u);
}

// A count that passes 20 while the panel is away never awards it afterwards.
TEST_F(Achievements, ACountPassedWithoutACheckIsNotAwardedLater) {
  arrancar();
  recargarCon([](juegoquiz::RegistroProgreso& r) { r.EstrellasGanadas = 19; });
  objeto("PanelLogros").setShown(false);
  llamar("Respuesta", "30co");
  llamar("Respuesta", "31co");
  objeto("PanelLogros").setShown(true);
  frames(3);
  EXPECT_TRUE(oidos().empty());
  EXPECT_FALSE(testing_support::banderaDe(registro(), "DificultadNormalDesbloqueada"));
}

TEST_F(Achievements, TheHiddenFullUnlockAwardsNoOpeningAchievement) {
  arrancar();
  for (int i = 0; i < juegoquiz::kActivacionesDesbloqueo; ++i)
    llamar("DesbloquearTodasLasEstrellas");
  frames(3);
  EXPECT_EQ(registro().EstrellasGanadas, 125);
  EXPECT_TRUE(oidos().empty());
  EXPECT_EQ(guardados(), 0);
}

TEST_F(Achievements, ErasingLetsEveryAchievementBeEarnedAgain) {
  arrancar();
  recargarCon([](juegoquiz::RegistroProgreso& r) { correctas(r, 1, 25); });
  ASSERT_EQ(oidos().size(), 1u);
  llamar("BorrarPartida");
  frames(1);
  EXPECT_FALSE(testing_support::copiaDe(logros(), "CompletoModoFacil"));
  recargarCon([](juegoquiz::RegistroProgreso& r) { correctas(r, 1, 25); });
  EXPECT_EQ(oidos().size(), 2u);
  EXPECT_EQ(oidos().back().clave, "FacilCompleto");
  EXPECT_TRUE(avisoMostrado(kLogros[0]));
}

// Without a controller there is no one to record an award: the check waits, quietly.
TEST_F(Achievements, WithoutAControllerTheCheckAwardsNothing) {
  std::erase_if(escena.objects, [](const host::ObjectDoc& o) { return o.name == "GameManager"; });
  arrancar();
  correctas(registro(), 1, 25);
  registro().EstrellasGanadas = 20;
  frames(3);
  EXPECT_EQ(avisosMostrados(), Nombres{});
  EXPECT_FALSE(testing_support::copiaDe(logros(), "CompletoModoFacil"));
  EXPECT_TRUE(services.log.lines.empty());
}

// ---- The controller's side ----

struct Clave {
  std::string name;
  std::optional<std::string> clave;
  std::optional<std::size_t> bandera;  // index in kLogros of the flag it sets, if any
};

class UnlockedAchievements : public Achievements, public testing::WithParamInterface<Clave> {};

TEST_P(UnlockedAchievements, SetsTheFlagOfItsKeyAndAlwaysSaves) {
  const Clave& c = GetParam();
  arrancar();
  objeto("PanelLogros").setShown(false);
  auto esperado = testing_support::registroJson();
  if (c.bandera) {
    const std::size_t i = *c.bandera;
    esperado[std::string(juegoquiz::kLogros[i].bandera)] = true;
  }
  llamar("LogrosDesbloqueados", c.clave);
  EXPECT_EQ(diferencias(esperado, testing_support::registroJson()), "[]");
  EXPECT_EQ(guardados(), 1);
}

std::vector<Clave> lasClaves() {
  std::vector<Clave> filas;
  for (std::size_t i = 0; i < kLogros.size(); ++i)
    filas.push_back({std::string(kLogros[i].clave), std::string(kLogros[i].clave), i});
  filas.push_back({"Unknown", "Desconocido", std::nullopt});
  filas.push_back({"Empty", "", std::nullopt});
  filas.push_back({"Absent", std::nullopt, std::nullopt});
  filas.push_back({"LowerCase", "facilcompleto", std::nullopt});
  filas.push_back({"TrailingSpace", "FacilCompleto ", std::nullopt});
  filas.push_back({"RecordFlagName", "ModoFacilCompleto", std::nullopt});
  return filas;
}

INSTANTIATE_TEST_SUITE_P(Keys, UnlockedAchievements, testing::ValuesIn(lasClaves()),
                         testing_support::caseName<Clave>);

// The key table agrees with the record's flags by name, not only by position.
TEST(AchievementTable, EachKeySetsTheRecordFlagOfTheSameAchievement) {
  const std::map<std::string, std::string> bandera{
      {"FacilCompleto", "ModoFacilCompleto"},
      {"NormalCompleto", "ModoNormalCompleto"},
      {"DificilCompleto", "ModoDificilCompleto"},
      {"MuyDificilCompleto", "ModoMuyDificilCompleto"},
      {"FanaticoCompleto", "ModoFanaticoCompleto"},
      {"NormalDesbloqueada", "DificultadNormalDesbloqueada"},
      {"DificilDesbloqueada", "DificultadDificilDesbloqueada"},
      {"MuyDificilDesbloqueada", "DificultadMuyDificilDesbloqueada"},
      {"FanaticoDesbloqueada", "DificultadFanaticoDesbloqueada"}};
  ASSERT_EQ(kLogros.size(), bandera.size());
  for (const juegoquiz::Logro& l : kLogros)
    EXPECT_EQ(l.bandera, bandera.at(std::string(l.clave))) << l.clave;
}

TEST_F(Achievements, TheSameKeyTwiceKeepsTheFlagAndSavesTwice) {
  arrancar();
  llamar("LogrosDesbloqueados", "NormalCompleto");
  llamar("LogrosDesbloqueados", "NormalCompleto");
  EXPECT_TRUE(testing_support::banderaDe(registro(), "ModoNormalCompleto"));
  EXPECT_EQ(guardados(), 2);
}

TEST_F(Achievements, AnAwardReachesTheFileForTheNextProcess) {
  arrancar();
  recargarCon([](juegoquiz::RegistroProgreso& r) { correctas(r, 51, 75); });
  arrancar();
  EXPECT_TRUE(testing_support::banderaDe(registro(), "ModoDificilCompleto"));
  EXPECT_TRUE(testing_support::copiaDe(logros(), "CompletoModoDificil"));
}

// ---- The display ----

TEST_F(Achievements, ThePanelShowsTheIconsOfTheEarnedAchievementsOnly) {
  arrancar();
  const auto antes = activos();
  testing_support::banderaDe(registro(), "ModoDificilCompleto") =
      true;  // earned since start-up: the refresh reads the record
  llamarLogros("ComprobarLosLogrosEnLAUI");
  EXPECT_TRUE(testing_support::copiaDe(logros(), "CompletoModoDificil"));
  EXPECT_EQ(cambiados(antes, activos()), (std::set<std::string>{"Logro3", "BloqueadoLogro3"}));
  EXPECT_TRUE(activo("Logro3"));
  EXPECT_FALSE(activo("BloqueadoLogro3"));
  EXPECT_EQ(guardados(), 0);
}

TEST_F(Achievements, TheRefreshNeverLocksAnEarnedIcon) {
  arrancar();
  objeto("Logro8").setShown(true);
  objeto("BloqueadoLogro8").setShown(false);
  llamarLogros("ComprobarLosLogrosEnLAUI");
  EXPECT_TRUE(activo("Logro8"));
  EXPECT_FALSE(activo("BloqueadoLogro8"));
}

}  // namespace
