// Short-lived objects: DestruirObjetoScript removes its own object 2.1 s after it starts,
// a delay no scene data can change; DestruirSoundScript removes its Sonido after the
// scene-set delay, at the end of the start-up frame when that is 0.
#include <gtest/gtest.h>

#include "host/Failure.h"
#include "host/SceneLoader.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScreenScenes.h"

namespace {

using testing_support::journal;
using testing_support::named;
using testing_support::Obj;
using testing_support::scene;

class SelfRemoval : public testing_support::ScreensTest {
 protected:
  // Shows `name`, so its components start in the next frame, then runs frames until
  // `gone` disappears. Returns the game time from the start-up frame to the removal frame,
  // and in `lastSeen` that of the last frame that still had it.
  double lifetime(std::string_view name, std::string_view gone, double& lastSeen,
                  double frame = 1.0 / 60) {
    object(name).setShown(true);
    host->runFrame(frame);
    const double started = host->time();
    lastSeen = -1;
    for (int i = 0; i < 1000 && exists(gone); ++i) {
      lastSeen = host->time() - started;
      host->runFrame(frame);
    }
    return exists(gone) ? -1 : host->time() - started;
  }
};

TEST_F(SelfRemoval, DestruirObjetoScriptHasNoSceneFieldForItsDelay) {
  const host::ComponentClass* c = cls("DestruirObjetoScript");
  EXPECT_EQ(c->field("TiempoParaDestruir"), nullptr)
      << "scene data naming it is an unknown field, rejected at load";
  EXPECT_TRUE(c->fields.empty());
}

// The same document with and without a delay for DestruirObjetoScript.
std::string avisoScene(const std::string& fields) {
  return R"({"scene": "Test", "objects": [{"name": "Aviso", "components": [)"
         R"({"class": "DestruirObjetoScript")" +
         fields + "}]}]}";
}

TEST_F(SelfRemoval, SceneDataThatSetsDestruirObjetoScriptsDelayIsRejectedAtLoad) {
  EXPECT_THROW(
      host::parseScene(avisoScene(R"(, "fields": {"TiempoParaDestruir": 5})"), "t.json", registry),
      host::SceneError);

  load(host::parseScene(avisoScene(""), "t.json", registry));
  frames(126);
  EXPECT_TRUE(exists("Aviso")) << "2.1 s after the start-up frame has not passed yet";
  frames(1);
  EXPECT_FALSE(exists("Aviso"));
}

struct FrameRow {
  const char* name;
  double frame;
};

class ObjectSelfRemoval : public SelfRemoval, public ::testing::WithParamInterface<FrameRow> {};

TEST_P(ObjectSelfRemoval, RemovesItsObjectAndChildren2Point1SecondsAfterItIsFirstShown) {
  // A DestruirSoundScript beside it with its own delay must not change this one's.
  load(scene("Test", {Obj("Efimero")
                          .hidden()
                          .component(cls("DestruirObjetoScript"))
                          .component(cls("DestruirSoundScript"),
                                     {{"Sonido", named("Otro")}, {"TiempoParaDestruir", 9.0f}})
                          .children({Obj("Hijo")}),
                      Obj("Otro"), Obj("Vecino")}));
  frames(30);  // hidden, so nothing starts: the delay runs from the first shown frame
  ASSERT_TRUE(exists("Efimero"));
  double lastSeen = 0;
  const double removedAfter = lifetime("Efimero", "Efimero", lastSeen, GetParam().frame);
  EXPECT_LT(lastSeen, 2.1 - 1e-6);
  EXPECT_GE(removedAfter, 2.1 - 1e-6);
  EXPECT_LT(removedAfter, 2.1 + GetParam().frame);
  EXPECT_FALSE(exists("Hijo"));
  EXPECT_TRUE(exists("Otro")) << "its neighbour's own delay has not passed";
  EXPECT_TRUE(exists("Vecino"));
}

const FrameRow frameRows[] = {
    {"SixtiethsOfASecond", 1.0 / 60},
    {"TenthsOfASecond", 0.1},
    {"ThirdsOfASecond", 1.0 / 3},
};
INSTANTIATE_TEST_SUITE_P(Table, ObjectSelfRemoval, ::testing::ValuesIn(frameRows),
                         testing_support::caseName<FrameRow>);

TEST_F(SelfRemoval, DestruirObjetoScriptOnASpawnedCopyRemovesTheCopy) {
  load(scene("Test", {Obj("Origen").component(probe, {{"Copy", named("Aviso")}})},
             {Obj("Aviso").component(cls("DestruirObjetoScript"))}));
  call("Origen", "Probe", "Spawn");
  frames(1);
  ASSERT_TRUE(exists("Aviso"));
  frames(126);  // its start-up is in the frame after the spawn
  EXPECT_TRUE(exists("Aviso"));
  frames(1);
  EXPECT_FALSE(exists("Aviso"));
}

struct SoundRow {
  const char* name;
  std::optional<float> delay;  // absent: the scene sets no value
  double expected;
};

class SoundSelfRemoval : public SelfRemoval, public ::testing::WithParamInterface<SoundRow> {};

TEST_P(SoundSelfRemoval, RemovesSonidoWithItsChildrenAfterTheDelay) {
  std::vector<std::pair<std::string, decltype(host::FieldDoc::value)>> fields{
      {"Sonido", named("Sonido")}};
  if (GetParam().delay) fields.push_back({"TiempoParaDestruir", *GetParam().delay});
  load(scene("Test", {Obj("Sonido").component(probe).children({Obj("Eco")}),
                      Obj("Limpiador").hidden().component(cls("DestruirSoundScript"), fields)}));
  frames(5);
  journal().clear();
  double lastSeen = 0;
  const double removedAfter = lifetime("Limpiador", "Sonido", lastSeen);
  EXPECT_GE(removedAfter, GetParam().expected - 1e-6);
  EXPECT_LT(removedAfter, GetParam().expected + 1.0 / 60);
  EXPECT_FALSE(exists("Eco"));
  EXPECT_TRUE(exists("Limpiador")) << "only Sonido goes";
  ASSERT_FALSE(journal().empty());
  EXPECT_EQ(journal()[0], "update Sonido")
      << "Sonido still gets the per-frame call of the start-up frame";
}

const SoundRow soundRows[] = {
    {"NoDelayGivenMeansEndOfTheStartFrame", std::nullopt, 0},
    {"ZeroMeansEndOfTheStartFrame", 0.0f, 0},
    {"HalfASecond", 0.5f, 0.5},
    {"TwoAndAHalfSeconds", 2.5f, 2.5},
};
INSTANTIATE_TEST_SUITE_P(Table, SoundSelfRemoval, ::testing::ValuesIn(soundRows),
                         testing_support::caseName<SoundRow>);

}  // namespace
