// Sounds are spawned copies of their templates: SoundsManager on request, a result screen at
// its start-up. Every request is one more top-level copy, each playing its own clip.
#include <gtest/gtest.h>

#include "tests/support/CaseName.h"
#include "tests/support/ScreenScenes.h"

namespace {

using testing_support::named;
using testing_support::Obj;
using testing_support::scene;
using Names = std::vector<std::string>;

// Counts the sound copies that appear among the top-level objects and how often their clips play.
// Two suites share the rootsAfter() helper: one sends requests to SoundsManager, the other shows a
// result screen and lets its start-up spawn the sounds. Each test skips the objects that were
// there beforehand, so the names that remain are the spawned copies in the order they were added.
class SoundSpawning : public testing_support::ScreensTest {
 protected:
  // Names of the top-level objects after the first `skip`, in the order they were added.
  Names rootsAfter(std::size_t skip) const {
    Names names;
    // A skip equal to or above the number of roots gives an empty list.
    for (std::size_t i = skip; i < host->roots().size(); ++i)
      names.push_back(host->roots()[i]->name());
    return names;
  }
};

struct RequestRow {
  const char* name;
  std::vector<const char*> operations;  // all in one frame
  Names copies;                         // new top-level objects, in order
};

class SoundsManagerRequests : public SoundSpawning,
                              public ::testing::WithParamInterface<RequestRow> {};

TEST_P(SoundsManagerRequests, EachRequestSpawnsOneMoreCopyThatPlaysItself) {
  load(testing_support::hintScene(registry));
  frames(1);
  // Taken after the start-up frame, so whatever the scene itself holds by then is left out of the
  // comparison.
  const std::size_t before = host->roots().size();
  for (const char* operation : GetParam().operations)
    call("SoundsManager", "SoundsManager", operation);
  frames(1);
  EXPECT_EQ(rootsAfter(before), GetParam().copies);
  // Derives the expected plays from the expected copies; any name other than SonidoBotonPrebaf
  // counts as a prize. ThreeButtonsAndAPrize gives button = 3 and prize = 1.
  int button = 0, prize = 0;
  for (const std::string& copy : GetParam().copies)
    ++(copy == "SonidoBotonPrebaf" ? button : prize);
  EXPECT_EQ(played("SonidoBotonPrebaf"), button);
  EXPECT_EQ(played("SonidoPremioPrefab"), prize);
  EXPECT_TRUE(services.log.lines.empty()) << services.log.lines.front();
}

const RequestRow requestRows[] = {
    {"Button", {"IniciarSonidoBoton"}, {"SonidoBotonPrebaf"}},
    {"Prize", {"IniciarSonidoPremio"}, {"SonidoPremioPrefab"}},
    {"TwoPrizesInOneFrame",
     {"IniciarSonidoPremio", "IniciarSonidoPremio"},
     {"SonidoPremioPrefab", "SonidoPremioPrefab"}},
    {"ThreeButtonsAndAPrize",
     {"IniciarSonidoBoton", "IniciarSonidoPremio", "IniciarSonidoBoton", "IniciarSonidoBoton"},
     {"SonidoBotonPrebaf", "SonidoPremioPrefab", "SonidoBotonPrebaf", "SonidoBotonPrebaf"}},
};
INSTANTIATE_TEST_SUITE_P(Table, SoundsManagerRequests, ::testing::ValuesIn(requestRows),
                         testing_support::caseName<RequestRow>);

// No frame is run between or after the messages, so both copies must exist and have played by the
// time sendMessage returns.
TEST_F(SoundSpawning, TwoPrizeMessagesInOneOperationSpawnTwoCopies) {
  load(testing_support::hintScene(registry));
  host->sendMessage(object("SoundsManager"), "IniciarSonidoPremio", std::nullopt);
  host->sendMessage(object("SoundsManager"), "IniciarSonidoPremio", std::nullopt);
  EXPECT_EQ(spawned("SonidoPremioPrefab"), 2);
  EXPECT_EQ(played("SonidoPremioPrefab"), 2);
}

struct ScreenRow {
  const char* name;
  std::optional<bool> correcto;  // absent: the scene sets no value
  std::optional<bool> incorrecto;
  // When both flags are true the correct sound comes first, and the comparison depends on that
  // order.
  Names sounds;
};

class ResultScreenSounds : public SoundSpawning, public ::testing::WithParamInterface<ScreenRow> {
 protected:
  void SetUp() override {
    SoundSpawning::SetUp();
    std::vector<std::pair<std::string, decltype(host::FieldDoc::value)>> fields{
        {"SonidoCorrectoPrefab", named("SonidoCorrectoPrefab")},
        {"SonidoInCorrectoPrefab", named("SonidoInCorrectoPrefab")}};
    // This tests whether the row gives a value, not whether that value is true: a row with false
    // still writes the field, and only nullopt leaves it out.
    if (GetParam().correcto) fields.push_back({"Correcto", *GetParam().correcto});
    if (GetParam().incorrecto) fields.push_back({"InCorrecto", *GetParam().incorrecto});
    load(scene("Test",
               {Obj("PantallaResultado")
                    .hidden()
                    .component(cls("PantallasCorrectoIncorrectoScript"), std::move(fields))},
               {Obj("SonidoCorrectoPrefab").audio("correcto"),
                Obj("SonidoInCorrectoPrefab").audio("incorrecto")}));
  }
};

TEST_P(ResultScreenSounds, PlaysWhenFirstShownAndNeverAgain) {
  // The screen is the scene's only top-level object, so rootsAfter(1) lists just the spawned
  // sounds. These frames pass while it is hidden and must add none.
  frames(3);
  EXPECT_EQ(rootsAfter(1), Names{}) << "a hidden screen has not started";
  object("PantallaResultado").setShown(true);
  frames(1);
  EXPECT_EQ(rootsAfter(1), GetParam().sounds);

  object("PantallaResultado").setShown(false);
  // Lets a frame pass while hidden, so that the next setShown is a real second showing and not a
  // change undone within one frame.
  frames(1);
  object("PantallaResultado").setShown(true);
  frames(2);
  EXPECT_EQ(rootsAfter(1), GetParam().sounds) << "shown a second time, it spawns nothing";
  // Each copy must have played exactly once over both showings, so the total equals the number of
  // expected sounds.
  EXPECT_EQ(played("SonidoCorrectoPrefab") + played("SonidoInCorrectoPrefab"),
            static_cast<int>(GetParam().sounds.size()));
}

const ScreenRow screenRows[] = {
    {"Both", true, true, {"SonidoCorrectoPrefab", "SonidoInCorrectoPrefab"}},
    {"CorrectOnly", true, false, {"SonidoCorrectoPrefab"}},
    {"IncorrectOnly", false, true, {"SonidoInCorrectoPrefab"}},
    {"Neither", false, false, {}},
    {"FlagsNotSet", std::nullopt, std::nullopt, {}},
};
INSTANTIATE_TEST_SUITE_P(Table, ResultScreenSounds, ::testing::ValuesIn(screenRows),
                         testing_support::caseName<ScreenRow>);

}  // namespace
