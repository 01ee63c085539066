// The answer-code parser accepts exactly the 250 codes "1co" ... "125in" and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "game/progress/CodigoRespuesta.h"
#include "game/progress/Preguntas.h"

namespace {

using juegoquiz::leerCodigoRespuesta;

std::set<std::string> losCodigosValidos() {
  std::set<std::string> codigos;
  for (int n = 1; n <= juegoquiz::kPreguntas; ++n)
    for (const char* tipo : {"co", "in"}) codigos.insert(juegoquiz::nombrePorPregunta("", n, tipo));
  return codigos;
}

TEST(AnswerCode, EachValidCodeGivesItsQuestionAndKind) {
  for (int n = 1; n <= juegoquiz::kPreguntas; ++n) {
    for (bool correcta : {true, false}) {
      const std::string texto = juegoquiz::nombrePorPregunta("", n, correcta ? "co" : "in");
      const auto leido = leerCodigoRespuesta(texto);
      ASSERT_TRUE(leido) << texto;
      EXPECT_EQ(leido->numero, n) << texto;
      EXPECT_EQ(leido->correcta, correcta) << texto;
    }
  }
}

// Every text of up to five characters over the characters that could confuse a parser
// (digits, the kind letters in both cases, a space, a sign) is accepted exactly when it is one
// of the 250 codes.
TEST(AnswerCode, NoOtherShortTextIsAccepted) {
  const std::string alfabeto = "0123456789coinCI +";
  const std::set<std::string> validos = losCodigosValidos();
  int aceptados = 0;
  std::string texto;
  std::function<void(std::size_t)> probar = [&](std::size_t largo) {
    if (texto.size() == largo) {
      const bool aceptado = leerCodigoRespuesta(texto).has_value();
      EXPECT_EQ(aceptado, validos.count(texto) == 1) << '"' << texto << '"';
      aceptados += aceptado;
      return;
    }
    for (char c : alfabeto) {
      texto.push_back(c);
      probar(largo);
      texto.pop_back();
    }
  };
  for (std::size_t largo = 0; largo <= 5; ++largo) probar(largo);
  EXPECT_EQ(aceptados, 250);
}

TEST(AnswerCode, TextsLongerThanAnyCodeAreRejected) {
  for (const char* texto : {"125co ", "0125co", "1255co", "7coco", "7co\n"})
    EXPECT_FALSE(leerCodigoRespuesta(texto)) << texto;
  EXPECT_FALSE(leerCodigoRespuesta(std::string_view("7co\0", 4)));
}

}  // namespace
