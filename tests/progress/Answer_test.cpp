// Answer recording through the host: a valid code changes its own question's members, its
// counter and label, and saves once; anything else changes nothing and saves nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/progress/RegistroComoJson.h"
#include "tests/support/CaseName.h"
#include "tests/support/QuizFixture.h"

namespace {

using testing_support::PrintTo;

using juegoquiz::nombreCodigo;
using juegoquiz::nombrePorPregunta;
using juegoquiz::registro;
using testing_support::kEtiquetaSinEscribir;
using Nombres = std::set<std::string>;

class Answer : public testing_support::QuizTest {
 protected:
  void SetUp() override { arrancar(); }
};

struct CodigoInvalido {
  std::string name;
  std::optional<std::string> codigo;
};

class InvalidAnswer : public Answer, public testing::WithParamInterface<CodigoInvalido> {};

TEST_P(InvalidAnswer, ChangesNothingAndSavesNothing) {
  const auto registroAntes = testing_support::registroJson();
  const auto objetosAntes = activos();
  llamar("Respuesta", GetParam().codigo);
  EXPECT_EQ(diferencias(registroAntes, testing_support::registroJson()), "[]");
  EXPECT_EQ(cambiados(objetosAntes, activos()), Nombres{});
  EXPECT_EQ(texto("EstrellasGanadasText"), kEtiquetaSinEscribir);
  EXPECT_EQ(texto("EstrellasPerdidasText"), kEtiquetaSinEscribir);
  EXPECT_EQ(guardados(), 0);
  EXPECT_FALSE(std::filesystem::exists(archivo()));
  EXPECT_TRUE(services.log.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codigos, InvalidAnswer,
    testing::Values(CodigoInvalido{"Empty", ""}, CodigoInvalido{"Absent", std::nullopt},
                    CodigoInvalido{"NumberWithoutKind", "7"},
                    CodigoInvalido{"KindWithoutNumber", "co"}, CodigoInvalido{"Zero", "0co"},
                    CodigoInvalido{"OnePastTheLast", "126in"},
                    CodigoInvalido{"LeadingZero", "07co"},
                    CodigoInvalido{"LeadingZeroOfThree", "007in"},
                    CodigoInvalido{"Capitals", "7CO"}, CodigoInvalido{"MixedCase", "7In"},
                    CodigoInvalido{"SpaceBefore", " 7co"}, CodigoInvalido{"SpaceAfter", "7co "},
                    CodigoInvalido{"SpaceInside", "7 co"}, CodigoInvalido{"Signed", "+7co"},
                    CodigoInvalido{"OtherKind", "7xx"}, CodigoInvalido{"KindFirst", "co7"},
                    CodigoInvalido{"TwoKinds", "7coin"}, CodigoInvalido{"FourDigits", "1000co"}),
    testing_support::caseName<CodigoInvalido>);

// All 250 codes, one after another in one scene: each changes exactly its counter, its
// question's code, its mark and its cover, and saves once. The achievements panel is put away
// so that its awards do not mix into the count.
TEST_F(Answer, EveryValidCodeTouchesItsOwnQuestionOnly) {
  objeto("PanelLogros").setShown(false);
  int esperados = 0;
  for (int n = 1; n <= juegoquiz::kPreguntas; ++n) {
    // Alternate which kind comes first so both orders of a question's two answers are met.
    const std::vector<std::string> tipos =
        n % 2 ? std::vector<std::string>{"co", "in"} : std::vector<std::string>{"in", "co"};
    for (const std::string& tipo : tipos) {
      const bool correcta = tipo == "co";
      const std::string codigo = nombrePorPregunta("", n, tipo);
      auto esperado = testing_support::registroJson();
      const char* contador = correcta ? "EstrellasGanadas" : "EstrellasPerdidas";
      esperado[contador] = esperado[contador].get<int>() + 1;
      esperado[nombreCodigo(n)] = tipo;
      const auto objetosAntes = activos();

      llamar("Respuesta", codigo);

      EXPECT_EQ(diferencias(esperado, testing_support::registroJson()), "[]") << codigo;
      EXPECT_EQ(
          cambiados(objetosAntes, activos()),
          (Nombres{
              nombrePorPregunta("Pregunta", n, correcta ? "PalomaCorrecto" : "PalomaIncorrecto"),
              nombrePorPregunta("Pantalla", n,
                                correcta ? "BloqueadaCorrecto" : "BloqueadaIncorrecto")}))
          << codigo;
      EXPECT_EQ(texto(correcta ? "EstrellasGanadasText" : "EstrellasPerdidasText"),
                std::to_string(esperado[contador].get<int>()))
          << codigo;
      EXPECT_EQ(guardados(), ++esperados) << codigo;
    }
  }
}

struct Secuencia {
  std::string name;
  std::vector<std::string> codigos;
  int ganadas, perdidas;
  std::optional<std::string> codigoFinal;  // of the question answered
  int pregunta;
  std::string etiquetaGanadas, etiquetaPerdidas;
  Nombres mostrados;  // objects shown by the sequence
};

class AnswerSequence : public Answer, public testing::WithParamInterface<Secuencia> {};

TEST_P(AnswerSequence, CountsEveryCodeItReceives) {
  const Secuencia& s = GetParam();
  const auto antes = activos();
  for (const std::string& codigo : s.codigos) llamar("Respuesta", codigo);
  EXPECT_EQ(registro().EstrellasGanadas, s.ganadas);
  EXPECT_EQ(registro().EstrellasPerdidas, s.perdidas);
  EXPECT_EQ(registro().codigo(s.pregunta), s.codigoFinal);
  EXPECT_EQ(texto("EstrellasGanadasText"), s.etiquetaGanadas);
  EXPECT_EQ(texto("EstrellasPerdidasText"), s.etiquetaPerdidas);
  EXPECT_EQ(cambiados(antes, activos()), s.mostrados);
  EXPECT_EQ(guardados(), static_cast<int>(s.codigos.size()));
}

const std::string kSin(kEtiquetaSinEscribir);

INSTANTIATE_TEST_SUITE_P(
    Secuencias, AnswerSequence,
    testing::Values(Secuencia{"RightAnswer",
                              {"7co"},
                              1,
                              0,
                              "co",
                              7,
                              "1",
                              kSin,
                              {"Pregunta7PalomaCorrecto", "Pantalla7BloqueadaCorrecto"}},
                    Secuencia{"WrongAnswerToTheLastQuestion",
                              {"125in"},
                              0,
                              1,
                              "in",
                              125,
                              kSin,
                              "1",
                              {"Pregunta125PalomaIncorrecto", "Pantalla125BloqueadaIncorrecto"}},
                    Secuencia{"SameRightAnswerTwice",
                              {"7co", "7co"},
                              2,
                              0,
                              "co",
                              7,
                              "2",
                              kSin,
                              {"Pregunta7PalomaCorrecto", "Pantalla7BloqueadaCorrecto"}},
                    Secuencia{"WrongThenRight",
                              {"7in", "7co"},
                              1,
                              1,
                              "co",
                              7,
                              "1",
                              "1",
                              {"Pregunta7PalomaCorrecto", "Pantalla7BloqueadaCorrecto",
                               "Pregunta7PalomaIncorrecto", "Pantalla7BloqueadaIncorrecto"}},
                    Secuencia{"BandBoundaries",
                              {"25co", "26in", "100co", "101co"},
                              3,
                              1,
                              "co",
                              101,
                              "3",
                              "1",
                              {"Pregunta25PalomaCorrecto", "Pantalla25BloqueadaCorrecto",
                               "Pregunta26PalomaIncorrecto", "Pantalla26BloqueadaIncorrecto",
                               "Pregunta100PalomaCorrecto", "Pantalla100BloqueadaCorrecto",
                               "Pregunta101PalomaCorrecto", "Pantalla101BloqueadaCorrecto"}}),
    testing_support::caseName<Secuencia>);

TEST_F(Answer, ARightAnswerAfterTheFullUnlockCountsPastTheQuestions) {
  recargarCon([](juegoquiz::RegistroProgreso& r) { r.EstrellasGanadas = 125; });
  llamar("Respuesta", "7co");
  EXPECT_EQ(registro().EstrellasGanadas, 126);
  EXPECT_EQ(texto("EstrellasGanadasText"), "126");
}

TEST_F(Answer, ARestartedProcessFindsTheAnswersAgain) {
  for (const char* codigo : {"3co", "60in", "125co"}) llamar("Respuesta", codigo);
  arrancar();
  EXPECT_EQ(registro().EstrellasGanadas, 2);
  EXPECT_EQ(registro().EstrellasPerdidas, 1);
  EXPECT_EQ(registro().codigo(3), "co");
  EXPECT_EQ(registro().codigo(60), "in");
  EXPECT_EQ(registro().codigo(125), "co");
  EXPECT_EQ(registro().codigo(4), "");
  for (const char* nombre :
       {"Pregunta3PalomaCorrecto", "Pantalla60BloqueadaIncorrecto", "Pregunta125PalomaCorrecto"})
    EXPECT_TRUE(activo(nombre)) << nombre;
}

TEST_F(Answer, AFailedSaveEndsTheAnswerInTheLogAndKeepsTheFrameGoing) {
  std::filesystem::remove_all(carpeta.ruta());  // the save can no longer create its file
  llamar("Respuesta", "7co");
  frames(1);
  ASSERT_EQ(services.log.lines.size(), 1u);
  EXPECT_NE(services.log.lines[0].find("GameManager/GameManager.Respuesta"), std::string::npos)
      << services.log.lines[0];
  EXPECT_EQ(guardados(), 0);
  // The answer itself was recorded in memory before the save was asked for.
  EXPECT_EQ(registro().codigo(7), "co");
}

}  // namespace
