// What scene data and named messages can reach on each side-screen class: its fields, with
// their kinds and in the order of its data model, and its operations. The shipped scene and
// the other components name these, so a renamed or retyped entry is a broken scene.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tests/support/ScreensFixture.h"

namespace {

using host::FieldKind;

// Compares each registered component class with a table row that lists its fields, their kinds and
// its operations. The test looks the class up by the row's name, copies the declared entries into
// plain vectors and compares them whole, so a missing, extra, renamed or reordered entry fails.
// Changing what one of these classes declares therefore means changing its row as well.
struct ClassRow {
  const char* name;
  std::vector<std::pair<const char*, FieldKind>> fields;
  std::vector<const char*> methods;
};

class ScreenClasses : public testing_support::ScreensTest,
                      public ::testing::WithParamInterface<ClassRow> {};

TEST_P(ScreenClasses, DeclaresExactlyItsFieldsAndOperations) {
  const ClassRow& row = GetParam();
  const host::ComponentClass* c = cls(row.name);
  std::vector<std::pair<std::string, FieldKind>> fields;
  for (const host::FieldDef& f : c->fields) {
    fields.emplace_back(f.name, f.kind);
    // Checked for each field separately, because the vectors compared below hold only names and
    // kinds.
    EXPECT_FALSE(f.required) << f.name << ": the scene may leave every field unset";
  }
  // Turns the row's C strings into std::string so that the comparison is by text. Comparing const
  // char* values would compare addresses, which may differ for equal names.
  std::vector<std::pair<std::string, FieldKind>> expectedFields(row.fields.begin(),
                                                                row.fields.end());
  EXPECT_EQ(fields, expectedFields);

  std::vector<std::string> methods;
  for (const host::MethodDef& m : c->methods) {
    methods.push_back(m.name);
    // These operations are called by name alone, so one that began to expect an argument would no
    // longer fit its callers here.
    EXPECT_FALSE(m.takesArgument) << m.name;
  }
  EXPECT_EQ(methods, std::vector<std::string>(row.methods.begin(), row.methods.end()));
  // The class must also be able to create an instance, which the comparison of declarations would
  // not show.
  EXPECT_NE(c->make(), nullptr);
}

// Order matters in both lists, and names must match to the letter, as in InCorrecto with its
// capital C. An empty list is a check too: DestruirObjetoScript must declare no fields and no
// operations at all.
const ClassRow classRows[] = {
    {"MiniJuegoScript",
     {{"Canvas", FieldKind::Object},
      {"CanvasMiniJuego", FieldKind::Object},
      {"PrebafSounTouchFinger", FieldKind::Template},
      {"TextVecesTocado", FieldKind::Label},
      {"GameManager", FieldKind::Object}},
     {"ResetearVecesTocado", "IniciaMiniJuego", "BotonVolver", "TocarGrub",
      "CerrarMiniJuegoCompletado"}},
    {"PistaSolucionScript",
     {{"PanelPistaSolucion", FieldKind::Object}, {"BotonCerrar", FieldKind::Object}},
     {"SolicitarSolucion", "DetenerCoroutines", "Color255", "Color100"}},
    {"PanelSolucionScript",
     {{"Respuesta", FieldKind::Object},
      {"LoadingCircle", FieldKind::Object},
      {"PanelPistaSolucion", FieldKind::Object},
      {"BotonVolver", FieldKind::Object},
      {"BotonRecuperarMonedas", FieldKind::Object},
      {"SoundsManager", FieldKind::Object}},
     {"MostrarSolucion"}},
    {"SoundsManager",
     {{"SonidoBotonPrebaf", FieldKind::Template}, {"SonidoPremioPrefab", FieldKind::Template}},
     {"IniciarSonidoBoton", "IniciarSonidoPremio"}},
    {"PantallasCorrectoIncorrectoScript",
     {{"Correcto", FieldKind::Bool},
      {"SonidoCorrectoPrefab", FieldKind::Template},
      {"InCorrecto", FieldKind::Bool},
      {"SonidoInCorrectoPrefab", FieldKind::Template}},
     {}},
    {"DestruirObjetoScript", {}, {}},
    {"DestruirSoundScript",
     {{"Sonido", FieldKind::Object}, {"TiempoParaDestruir", FieldKind::Float}},
     {}},
    {"MasJuegosScript",
     {{"Android", FieldKind::Bool}},
     {"Q1_Brisquel", "Q2_Ondravik", "Q3_Fenmora", "Q4_Gastrelle", "Q5_Ylvatto"}},
};
INSTANTIATE_TEST_SUITE_P(Table, ScreenClasses, ::testing::ValuesIn(classRows),
                         testing_support::caseName<ClassRow>);

// PanelPreguntasScript's 25 fields are pinned in QuestionPanel_test.cpp.

}  // namespace
