// GameManager's table for the scene: every field by its scene name, the per-question objects
// and the labels required, and the public operations with their argument.
#include <gtest/gtest.h>

#include <string>

#include "game/progress/GameManager.h"
#include "game/progress/Preguntas.h"
#include "host/Registry.h"

namespace {

// Checks the table GameManager registers for scenes against names written out here, so a renamed,
// dropped or added entry shows up. SetUp puts the table into the test's own registry, and the
// tests read the class back by name. The per-question fields are found by generated names and the
// rest from a literal list. Totals close both sides: the field count must equal the listed rows
// plus the generated ones, and the method count must equal the operations named.
class GameManagerTable : public testing::Test {
 protected:
  void SetUp() override { registry.add(juegoquiz::GameManager::tabla()); }
  // Dereferences what find gives, so SetUp must already have registered the class under exactly
  // this name.
  const host::ComponentClass& clase() const { return *registry.find("GameManager"); }
  host::Registry registry;
};

TEST_F(GameManagerTable, NamesEveryPerQuestionObjectWithItsNumberAndRequiresIt) {
  int porPregunta = 0;
  // Names are built from 1 up with no padding: n = 7 gives "Pregunta7PalomaCorrecto" first and
  // "Pregunta7Detallada" last.
  for (int n = 1; n <= juegoquiz::kPreguntas; ++n) {
    const std::string numero = std::to_string(n);
    for (const std::string& nombre :
         {"Pregunta" + numero + "PalomaCorrecto", "Pregunta" + numero + "PalomaIncorrecto",
          "Pantalla" + numero + "BloqueadaCorrecto", "Pantalla" + numero + "BloqueadaIncorrecto",
          "Pregunta" + numero, "Pregunta" + numero + "Detallada"}) {
      const host::FieldDef* campo = clase().field(nombre);
      // ASSERT rather than EXPECT, because the next lines read through the pointer; the streamed
      // name tells which entry is absent.
      ASSERT_NE(campo, nullptr) << nombre;
      EXPECT_EQ(campo->kind, host::FieldKind::Object) << nombre;
      EXPECT_TRUE(campo->required) << nombre;
      ++porPregunta;
    }
  }
  // Six names for each of 125 questions. The literal also pins kPreguntas, since the loop above
  // would follow a changed constant without failing.
  EXPECT_EQ(porPregunta, 750);
  // The numbers just outside the range must have no field, and a zero-padded one must not be found
  // either.
  EXPECT_EQ(clase().field("Pregunta0PalomaCorrecto"), nullptr);
  EXPECT_EQ(clase().field("Pregunta126PalomaCorrecto"), nullptr);
  EXPECT_EQ(clase().field("Pregunta07PalomaCorrecto"), nullptr);
}

TEST_F(GameManagerTable, TheOtherFieldsKeepTheirSceneNames) {
  struct Fila {
    const char* nombre;
    host::FieldKind tipo;
    bool requerido;
  };
  // Only the two labels are required here; the objects are registered as optional, unlike the
  // per-question ones.
  const Fila filas[] = {
      {"EstrellasGanadasText", host::FieldKind::Label, true},
      {"EstrellasPerdidasText", host::FieldKind::Label, true},
      {"CanvasMiniJuego", host::FieldKind::Object, false},
      {"PanelLogros", host::FieldKind::Object, false},
      {"PanelNoHayEstrellasParaRecuperar", host::FieldKind::Object, false},
      {"MenuPrincipal", host::FieldKind::Object, false},
      {"SelectorDeDificultad", host::FieldKind::Object, false},
      {"DificultadPrincipiante", host::FieldKind::Object, false},
      {"DificultadNormal", host::FieldKind::Object, false},
      {"DificultadDificil", host::FieldKind::Object, false},
      {"DificultadMuyDificil", host::FieldKind::Object, false},
      {"DificultadFanatico", host::FieldKind::Object, false},
      {"PanelFaltanEstrellas", host::FieldKind::Object, false},
      {"PanelJuegoCompletado", host::FieldKind::Object, false},
      {"NormalDesbloqueado", host::FieldKind::Object, false},
      {"NormalBloqueado", host::FieldKind::Object, false},
      {"DificilDesbloqueado", host::FieldKind::Object, false},
      {"DificilBloqueado", host::FieldKind::Object, false},
      {"MuyDificilDesbloqueado", host::FieldKind::Object, false},
      {"MuyDificilBloqueado", host::FieldKind::Object, false},
      {"FanaticDesbloqueado", host::FieldKind::Object, false},
      {"FanaticBloqueado", host::FieldKind::Object, false},
      {"Canvas", host::FieldKind::Object, false},
  };
  for (const Fila& f : filas) {
    const host::FieldDef* campo = clase().field(f.nombre);
    ASSERT_NE(campo, nullptr) << f.nombre;
    EXPECT_EQ(campo->kind, f.tipo) << f.nombre;
    EXPECT_EQ(campo->required, f.requerido) << f.nombre;
  }
  // 23 rows plus 750 gives 773. A field added to the table but not to this list fails here,
  // although the lookups above would all pass.
  EXPECT_EQ(clase().fields.size(), std::size(filas) + 750);
}

TEST_F(GameManagerTable, OnlyRespuestaAndLogrosDesbloqueadosTakeAnArgument) {
  const char* sinArgumento[] = {"VerificarCanvasActivo",
                                "ReactivarCanvasAnterior",
                                "VerificadorAlCargarPartida",
                                "IniciarDificultadNormal",
                                "IniciarDificultadDificil",
                                "IniciarDificultadMuyDificil",
                                "IniciarDificultadFanatico",
                                "VerificarDificultadDesbloqueada",
                                "DestruirPantallaJuegoCompletado",
                                "DesbloquearTodasLasEstrellas",
                                "IniciarMinijuego",
                                "ActivaBoolRestablecer",
                                "RestablecerEstrellasPerdidas",
                                "BorrarPartida",
                                "GuardadoManual",
                                "AbrirUrl",
                                "CargarLogros"};
  // Checks the argument flag as well as the name, so an operation that starts or stops taking an
  // argument fails even if its name stays.
  for (const char* nombre : sinArgumento) {
    const host::MethodDef* metodo = clase().method(nombre);
    ASSERT_NE(metodo, nullptr) << nombre;
    EXPECT_FALSE(metodo->takesArgument) << nombre;
  }
  for (const char* nombre : {"Respuesta", "LogrosDesbloqueados"}) {
    const host::MethodDef* metodo = clase().method(nombre);
    ASSERT_NE(metodo, nullptr) << nombre;
    EXPECT_TRUE(metodo->takesArgument) << nombre;
  }
  // 17 without an argument plus the two with one makes 19, so a new operation has to be listed
  // here too.
  EXPECT_EQ(clase().methods.size(), std::size(sinArgumento) + 2);
}

}  // namespace
