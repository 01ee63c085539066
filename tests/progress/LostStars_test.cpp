// Lost-star restoration: the minigame opens only with a star lost, and its completion forgives
// exactly the wrong answers, zeroes the lost stars and saves.
#include <gtest/gtest.h>

#include <string>

#include "game/progress/RegistroComoJson.h"
#include "tests/support/CaseName.h"
#include "tests/support/QuizFixture.h"

namespace {

using testing_support::PrintTo;

using juegoquiz::registro;
using Nombres = std::set<std::string>;

// Drives the lost-star path through scene messages and compares the set of active objects, the
// record's dump and the number of saves before and after. Requests for the minigame are run with
// different lost counts, and a test double on its canvas counts the restarts. The restoration
// tests first build a board with wrong answers, then send either the full message or its board
// step alone. Setup must come before the snapshots, because answering questions saves and changes
// the scene too.
class LostStars : public testing_support::QuizTest {
 protected:
  int reiniciosDelMinijuego() const {
    return objeto("CanvasMiniJuego").component<testing_support::MiniJuegoDoble>()->reinicios;
  }
};

// One lost-star count and whether the minigame should open for it; name becomes part of the test's
// name.
struct Peticion {
  std::string name;
  int perdidas;
  bool abre;
};

class MinigameRequest : public LostStars, public testing::WithParamInterface<Peticion> {};

TEST_P(MinigameRequest, OpensOnlyWithAStarLost) {
  const Peticion& p = GetParam();
  recargarCon([&](juegoquiz::RegistroProgreso& r) { r.EstrellasPerdidas = p.perdidas; });
  const auto antes = activos();
  const auto registroAntes = testing_support::registroJson();
  llamar("IniciarMinijuego");
  // The sets must match exactly, so opening one panel while also showing or hiding another object
  // fails.
  EXPECT_EQ(cambiados(antes, activos()),
            p.abre ? Nombres{"CanvasMiniJuego"} : Nombres{"PanelNoHayEstrellasParaRecuperar"});
  EXPECT_EQ(reiniciosDelMinijuego(), p.abre ? 1 : 0);
  // Asking costs nothing: the lost star stays in the record and no file is written until the
  // minigame is completed.
  EXPECT_EQ(diferencias(registroAntes, testing_support::registroJson()), "[]");
  EXPECT_EQ(guardados(), 0);
}

// 0 and 1 stand on either side of the limit; -1 shows that the test is for more than zero, not for
// anything other than zero.
INSTANTIATE_TEST_SUITE_P(Lost, MinigameRequest,
                         testing::Values(Peticion{"One", 1, true}, Peticion{"Many", 40, true},
                                         Peticion{"None", 0, false},
                                         Peticion{"BelowZero", -1, false}),
                         testing_support::caseName<Peticion>);

TEST_F(LostStars, AskingAgainWhileOpenRestartsTheTapCount) {
  recargarCon([](juegoquiz::RegistroProgreso& r) { r.EstrellasPerdidas = 1; });
  llamar("IniciarMinijuego");
  llamar("IniciarMinijuego");
  EXPECT_TRUE(activo("CanvasMiniJuego"));
  // Both calls count: the second finds the canvas already open and still restarts it.
  EXPECT_EQ(reiniciosDelMinijuego(), 2);
}

class StarRestoration : public LostStars {
 protected:
  // Questions 3 and 60 wrong, 4 right, 5 with a text that is no code; a lost-star count that
  // need not match the codes.
  void tableroConErrores(int perdidas) {
    arrancar();
    for (const char* codigo : {"3in", "60in", "4co"}) llamar("Respuesta", codigo);
    recargarCon([&](juegoquiz::RegistroProgreso& r) {
      r.EstrellasPerdidas = perdidas;
      // Written straight into the record. It differs from "in" by case alone, so it shows that the
      // match is exact and the text is left alone.
      r.codigo(5) = "IN";
    });
    // Taken last, since the answers above have already saved; later checks count from here.
    guardadosAntes = guardados();
  }
  int guardadosAntes = 0;
};

TEST_F(StarRestoration, ForgivesExactlyTheWrongAnswersAndSaves) {
  // 2 agrees with the two wrong answers and 3 does not. Both must end at 0, so the count is set to
  // zero rather than lowered by one for each forgiven question.
  for (int perdidas : {2, 3}) {
    SCOPED_TRACE(perdidas);
    tableroConErrores(perdidas);
    const auto antes = activos();
    // A copy of the whole record with three values changed, so the right answer, the odd text in
    // question 5 and the earned stars must all come through untouched.
    auto esperado = testing_support::registroJson();
    esperado["Pregunta3CorrectaIncorrecta"] = "";
    esperado["Pregunta60CorrectaIncorrecta"] = "";
    esperado["EstrellasPerdidas"] = 0;

    llamar("ActivaBoolRestablecer");

    EXPECT_EQ(diferencias(esperado, testing_support::registroJson()), "[]");
    // Two objects for each forgiven question, its wrong tick and its wrong cover; nothing else on
    // the board may change.
    EXPECT_EQ(cambiados(antes, activos()),
              (Nombres{"Pregunta3PalomaIncorrecto", "Pantalla3BloqueadaIncorrecto",
                       "Pregunta60PalomaIncorrecto", "Pantalla60BloqueadaIncorrecto"}));
    EXPECT_TRUE(activo("Pregunta4PalomaCorrecto"));
    EXPECT_EQ(texto("EstrellasPerdidasText"), "0");
    EXPECT_EQ(guardados(), guardadosAntes + 1);

    // What was saved is what a new process finds.
    arrancar();
    EXPECT_EQ(diferencias(esperado, testing_support::registroJson()), "[]");
    EXPECT_FALSE(activo("Pregunta3PalomaIncorrecto"));
    EXPECT_TRUE(activo("Pantalla4BloqueadaCorrecto"));
  }
}

TEST_F(StarRestoration, LetsAForgivenQuestionBeAnsweredAnew) {
  tableroConErrores(2);
  llamar("ActivaBoolRestablecer");
  llamar("Respuesta", "3co");
  // One star from question 4 and one from question 3, which counts again because its code was
  // emptied.
  EXPECT_EQ(registro().EstrellasGanadas, 2);
  EXPECT_EQ(registro().codigo(3), "co");
}

TEST_F(StarRestoration, ASecondRestorationFindsNothingYetZeroesAndSavesAgain) {
  tableroConErrores(2);
  llamar("ActivaBoolRestablecer");
  const auto antes = activos();
  const auto registroAntes = testing_support::registroJson();
  llamar("ActivaBoolRestablecer");
  EXPECT_EQ(cambiados(antes, activos()), Nombres{});
  EXPECT_EQ(diferencias(registroAntes, testing_support::registroJson()), "[]");
  // One save for each call, although the second changes nothing in the record.
  EXPECT_EQ(guardados(), guardadosAntes + 2);
}

// The board and codes alone: the counter, the label and the save belong to the message.
TEST_F(StarRestoration, TheBoardStepAloneChangesNoCounterAndSavesNothing) {
  tableroConErrores(2);
  const std::string etiqueta = texto("EstrellasPerdidasText");
  llamar("RestablecerEstrellasPerdidas");
  EXPECT_EQ(registro().codigo(60), "");
  EXPECT_FALSE(activo("Pantalla60BloqueadaIncorrecto"));
  // Still 2 with both codes already emptied: this step does not bring the counter into line with
  // the board.
  EXPECT_EQ(registro().EstrellasPerdidas, 2);
  EXPECT_EQ(texto("EstrellasPerdidasText"), etiqueta);
  EXPECT_EQ(guardados(), guardadosAntes);
}

}  // namespace
