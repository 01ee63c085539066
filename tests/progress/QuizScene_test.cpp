// A scene without one of the objects the controller must reach fails to load, naming it,
// before the first frame; it never plays with part of the board missing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/Failure.h"
#include "host/SceneLoader.h"
#include "tests/support/CaseName.h"
#include "tests/support/QuizFixture.h"

namespace {

using testing_support::PrintTo;

using nlohmann::json;

// Damages a complete quiz scene in one place and expects the parser to refuse it with a SceneError
// that names the spot. The helpers edit the JSON document in place, and throw when the thing to
// damage is not there, so a mistyped row cannot pass. Each row pairs one damage with a piece of
// the expected message. The last test loads the scene undamaged, which ties the refusals to the
// damage.
json& camposDelControlador(json& escena) {
  for (json& o : escena["objects"])
    if (o["name"] == "GameManager") return o["components"][0]["fields"];
  throw std::logic_error("no GameManager");
}

// Removes the object but leaves the controller's field that names it, so the loader meets a
// reference with no target.
void quitarObjeto(json& escena, const std::string& nombre) {
  auto& objetos = escena["objects"];
  for (auto it = objetos.begin(); it != objetos.end(); ++it)
    if ((*it)["name"] == nombre) {
      // Erasing invalidates the iterators, so the loop must end here.
      objetos.erase(it);
      return;
    }
  throw std::logic_error("no object " + nombre);
}

struct Dano {
  std::string name;
  std::function<void(json&)> danar;
  std::string mensaje;  // part of the one line the loader gives
};

class DamagedQuizScene : public testing::TestWithParam<Dano> {};

TEST_P(DamagedQuizScene, FailsToLoadNamingWhatIsMissing) {
  // Built anew for each row, so the damages never add up.
  json escena = testing_support::escenaDelQuizComoJson();
  GetParam().danar(escena);
  try {
    host::parseScene(escena.dump(), "quiz.json", testing_support::clasesDelQuiz());
    // Reached only when parsing succeeds. An exception of another type is not caught below, and
    // the test framework reports it as a failure.
    FAIL() << "the damaged scene loaded";
  } catch (const host::SceneError& e) {
    // A substring match, so a row can give just the part of the message that matters to it.
    EXPECT_NE(std::string(e.what()).find(GetParam().mensaje), std::string::npos) << e.what();
  }
}

// The rows cover a field left out, a field set to null, a field naming an object that is gone, and
// a label field whose object has no label.
INSTANTIATE_TEST_SUITE_P(
    Danos, DamagedQuizScene,
    testing::Values(
        Dano{"TickNotSet",
             [](json& e) { camposDelControlador(e).erase("Pregunta77PalomaIncorrecto"); },
             "\"GameManager\": components[0].fields.Pregunta77PalomaIncorrecto: required field of "
             "GameManager is missing"},
        Dano{"CoverSetToNull",
             [](json& e) { camposDelControlador(e)["Pantalla1BloqueadaCorrecto"] = nullptr; },
             "components[0].fields.Pantalla1BloqueadaCorrecto: required field of GameManager "
             "must not be null"},
        Dano{"LastQuestionsDetailedScreenNotSet",
             [](json& e) { camposDelControlador(e).erase("Pregunta125Detallada"); },
             "fields.Pregunta125Detallada: required field of GameManager is missing"},
        Dano{"EarnedStarLabelNotSet",
             [](json& e) { camposDelControlador(e).erase("EstrellasGanadasText"); },
             "fields.EstrellasGanadasText: required field of GameManager is missing"},
        Dano{"CoverObjectMissing",
             [](json& e) { quitarObjeto(e, "Pantalla50BloqueadaIncorrecto"); },
             "fields.Pantalla50BloqueadaIncorrecto"},
        Dano{"LostStarLabelWithoutText",
             [](json& e) {
               // The object stays and can still be found by name; only its label part goes, so
               // this tests the kind of the target and not its presence.
               for (json& o : e["objects"])
                 if (o["name"] == "EstrellasPerdidasText") o.erase("label");
             },
             "fields.EstrellasPerdidasText"}),
    testing_support::caseName<Dano>);

TEST(QuizScene, LoadsWhole) {
  EXPECT_NO_THROW(testing_support::escenaDelQuiz(testing_support::clasesDelQuiz()));
}

}  // namespace
