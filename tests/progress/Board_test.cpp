// Board restoration: start-up shows the mark and cover of every question the record says was
// answered, and writes each star label only when some code asks for it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "tests/support/CaseName.h"
#include "tests/support/QuizFixture.h"

namespace {

using testing_support::PrintTo;

using juegoquiz::CodigoResultado;
using Nombres = std::set<std::string>;

const std::string kSin(testing_support::kEtiquetaSinEscribir);

struct Caso {
  std::string name;
  std::map<int, CodigoResultado> codigos;  // the rest stay ""
  int ganadas, perdidas;
  Nombres mostrados;  // per-question objects on view after start-up
  std::string etiquetaGanadas, etiquetaPerdidas;
};

class Board : public testing_support::QuizTest, public testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    arrancar();
    inicial_ = activos();
  }
  // Objects of the questions' tiles and screens whose own flag changed since the fresh load.
  Nombres mostradosPorPregunta() const {
    Nombres nombres;
    for (const std::string& n : cambiados(inicial_, activos()))
      if (n.rfind("Pregunta", 0) == 0 || n.rfind("Pantalla", 0) == 0) nombres.insert(n);
    return nombres;
  }

 private:
  std::map<std::string, bool> inicial_;
};

TEST_P(Board, ShowsWhatTheRecordSays) {
  const Caso& c = GetParam();
  recargarCon([&](juegoquiz::RegistroProgreso& r) {
    r.EstrellasGanadas = c.ganadas;
    r.EstrellasPerdidas = c.perdidas;
    for (const auto& [n, codigo] : c.codigos) r.codigo(n) = codigo;
  });
  EXPECT_EQ(mostradosPorPregunta(), c.mostrados);
  EXPECT_EQ(texto("EstrellasGanadasText"), c.etiquetaGanadas);
  EXPECT_EQ(texto("EstrellasPerdidasText"), c.etiquetaPerdidas);

  // A second pass over the same record leaves the same board.
  llamar("VerificadorAlCargarPartida");
  EXPECT_EQ(mostradosPorPregunta(), c.mostrados);
  EXPECT_EQ(guardados(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Registros, Board,
    testing::Values(Caso{"NothingAnswered", {}, 0, 0, {}, kSin, kSin},
                    Caso{"AllCodesAbsent",
                         [] {
                           std::map<int, CodigoResultado> m;
                           for (int n = 1; n <= juegoquiz::kPreguntas; ++n) m[n] = std::nullopt;
                           return m;
                         }(),
                         3,
                         2,
                         {},
                         kSin,
                         kSin},
                    // The labels show the counters, whatever the codes add up to.
                    Caso{"OneRightOneWrongWithCountersThatDisagree",
                         {{1, "co"}, {2, "in"}},
                         7,
                         9,
                         {"Pregunta1PalomaCorrecto", "Pantalla1BloqueadaCorrecto",
                          "Pregunta2PalomaIncorrecto", "Pantalla2BloqueadaIncorrecto"},
                         "7",
                         "9"},
                    Caso{"OnlyWrongAnswersLeaveTheEarnedLabel",
                         {{50, "in"}},
                         4,
                         1,
                         {"Pregunta50PalomaIncorrecto", "Pantalla50BloqueadaIncorrecto"},
                         kSin,
                         "1"},
                    Caso{"OtherTextsCountAsUnanswered",
                         {{3, "CO"}, {4, "co "}, {5, " in"}, {6, "In"}, {7, "x"}, {8, "coin"}},
                         6,
                         6,
                         {},
                         kSin,
                         kSin},
                    Caso{"FullUnlockWithThreeRightAnswers",
                         {{10, "co"}, {60, "co"}, {110, "co"}},
                         125,
                         0,
                         {"Pregunta10PalomaCorrecto", "Pantalla10BloqueadaCorrecto",
                          "Pregunta60PalomaCorrecto", "Pantalla60BloqueadaCorrecto",
                          "Pregunta110PalomaCorrecto", "Pantalla110BloqueadaCorrecto"},
                         "125",
                         kSin},
                    Caso{"FullUnlockWithNoRightAnswer", {}, 125, 0, {}, kSin, kSin},
                    Caso{"BandBoundaries",
                         {{25, "co"}, {26, "in"}, {100, "in"}, {101, "co"}, {125, "co"}},
                         3,
                         2,
                         {"Pregunta25PalomaCorrecto", "Pantalla25BloqueadaCorrecto",
                          "Pregunta26PalomaIncorrecto", "Pantalla26BloqueadaIncorrecto",
                          "Pregunta100PalomaIncorrecto", "Pantalla100BloqueadaIncorrecto",
                          "Pregunta101PalomaCorrecto", "Pantalla101BloqueadaCorrecto",
                          "Pregunta125PalomaCorrecto", "Pantalla125BloqueadaCorrecto"},
                         "3",
                         "2"}),
    testing_support::caseName<Caso>);

}  // namespace
