// The front end's side of a scene: a button's request reaches the front end in its place among
// the button's bindings; the front end's values decide what is drawn and reached by taps and
// what a label shows, and outlive scene loads; a reload remembers which operation asked for
// it; Escape's back control is there to ask for. Names that no front end declares are refused
// where the scene gives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/LooksTesting.h"
#include "tests/support/CaseName.h"

namespace looks {
namespace {

// Another operation that reloads the scene, besides Probe.Reload.
class Borrador : public host::Component {
 public:
  void Borrar() { host().loadScene(host().currentScene()->name); }
};

class FrontEndLink : public LooksTest {
 protected:
  void SetUp() override {
    LooksTest::SetUp();
    registry.declareRequest("switchSound");
    registry.declareRequest("exportSave");
    registry.declareValue("muted");
    registry.declareValue("notice");
    registry.add(
        host::ClassBuilder<Borrador>("Borrador").method("Borrar", &Borrador::Borrar).build());
  }
  std::string failure(const std::string& objects) {
    try {
      loadObjects(objects);
    } catch (const host::SceneError& e) {
      return e.what();
    }
    return "(loaded)";
  }
  bool drawn(std::string_view name) { return itemOf(draw(), name) != nullptr; }
};

TEST_F(FrontEndLink, ARequestReachesTheFrontEndInItsPlaceAmongTheBindings) {
  loadObjects(R"(
    {"name": "Sonido", "rect": [0, 0, 100, 100], "image": {},
     "button": {"calls": [{"object": "Uno", "setActive": true}, {"request": "switchSound"},
                          {"object": "Dos", "setActive": true}]}},
    {"name": "Uno", "shown": false}, {"name": "Dos", "shown": false})");
  std::vector<std::string> seen;
  services.frontEnd.answer = [&](std::string_view r) {
    seen.push_back(std::string(r) + (object("Uno").shownSelf() ? " after Uno" : "") +
                   (object("Dos").shownSelf() ? " after Dos" : ""));
  };
  host->tap({50, 50});
  frames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"switchSound after Uno"}));
  EXPECT_TRUE(object("Dos").shownSelf());

  // Without a front end the request goes nowhere, and the rest of the button still runs.
  host::Services none = services.services();
  none.frontEnd = nullptr;
  host = std::make_unique<host::Host>(registry, none);
  host->addScene(host::parseScene(R"({"scene": "Test", "objects": [
    {"name": "Sonido", "rect": [0, 0, 100, 100], "image": {},
     "button": {"calls": [{"request": "switchSound"}, {"object": "Uno", "setActive": true}]}},
    {"name": "Uno", "shown": false}]})",
                                  "t.json", registry));
  host->loadScene("Test");
  host->tap({50, 50});
  frames(1);
  EXPECT_TRUE(object("Uno").shownSelf());
}

TEST_F(FrontEndLink, ValuesDecideWhatIsDrawnAndTappedAndOutliveALoad) {
  loadObjects(R"(
    {"name": "Fondo", "rect": [0, 0, 100, 100], "image": {}, "button": {"calls": []}},
    {"name": "Encendido", "rect": [0, 0, 100, 100], "image": {}, "button": {"calls": []},
     "drawIf": {"noValue": "muted"}},
    {"name": "Apagado", "rect": [0, 0, 100, 100], "image": {}, "button": {"calls": []},
     "drawIf": {"value": "muted"}},
    {"name": "Aviso", "label": {"text": "el juego"}, "drawText": {"value": "notice",
     "format": "¡{text}!"}, "drawIf": {"value": "notice"}})");
  EXPECT_TRUE(drawn("Encendido"));
  EXPECT_FALSE(drawn("Apagado"));
  EXPECT_EQ(host->tapReceiver({50, 50}), &object("Encendido"));
  EXPECT_FALSE(drawnOf("Aviso", host::DrawItem::Kind::Text).drawn);

  host->setValue("muted", "1");
  host->setValue("notice", "Partida exportada");
  EXPECT_FALSE(drawn("Encendido"));
  EXPECT_TRUE(drawn("Apagado"));
  EXPECT_EQ(host->tapReceiver({50, 50}), &object("Apagado")) << "the one drawn takes the tap";
  const Drawn text = drawnOf("Aviso", host::DrawItem::Kind::Text);
  ASSERT_TRUE(text.drawn);
  EXPECT_EQ(*text.item.text, "¡Partida exportada!")
      << "the object's computed text outlives the list";
  EXPECT_EQ(object("Aviso").label()->text, "el juego") << "the game's own text stays";

  host->loadScene("Test");
  EXPECT_TRUE(drawn("Apagado")) << "a load rebuilds the scene, not the front end's state";
  host->setValue("muted", "");
  EXPECT_TRUE(host->value("muted").empty());
  EXPECT_EQ(host->values().count("muted"), 0u) << "empty is unset";
  EXPECT_TRUE(drawn("Encendido"));
  host->setValue("notice", "");
  host->setValue("muted", "1");
  // Neither drawn button under the point: hidden by the value, the one below takes the tap.
  object("Apagado").setShown(false);
  EXPECT_EQ(host->tapReceiver({50, 50}), &object("Fondo"));
}

TEST_F(FrontEndLink, AReloadRemembersTheOperationThatAskedForIt) {
  loadObjects(R"(
    {"name": "Recargar", "components": [{"class": "Probe"}]},
    {"name": "Borrar", "components": [{"class": "Borrador"}]},
    {"name": "Borrada", "label": {"text": "Partida borrada"},
     "drawIf": {"reloadedWithin": 2.5, "reloadedBy": "Borrador.Borrar"}})");
  const auto said = [&] {
    return itemOf(draw(), "Borrada", host::DrawItem::Kind::Text) != nullptr;
  };
  EXPECT_FALSE(said()) << "the first load";
  host->call(object("Recargar"), "Probe", "Reload", std::nullopt);
  frames(1);
  EXPECT_EQ(host->loadsDone(), 2);
  EXPECT_FALSE(said()) << "reloaded, but by another operation";
  EXPECT_FALSE(host->animating());
  host->call(object("Borrar"), "Borrador", "Borrar", std::nullopt);
  frames(1);
  EXPECT_TRUE(said());
  EXPECT_TRUE(host->animating()) << "it will go by itself";
  run(2.6);
  EXPECT_FALSE(said());
  host->loadScene("Test");  // from outside any operation
  EXPECT_FALSE(said());
}

TEST_F(FrontEndLink, TheBackControlIsTheLastOneATapCanReach) {
  loadObjects(R"(
    {"name": "Menu", "rect": [0, 0, 540, 960], "image": {}},
    {"name": "Jugar", "rect": [0, 0, 100, 100], "image": {}, "button": {"calls": []}},
    {"name": "Panel", "rect": [0, 0, 540, 960], "image": {}, "shown": false},
    {"name": "Cerrar", "parent": "Panel", "rect": [0, 500, 100, 100], "image": {},
     "button": {"calls": [{"object": "Panel", "setActive": false}], "back": true}})");
  EXPECT_EQ(host->backButton(), nullptr) << "nothing to go back from";
  object("Panel").setShown(true);
  EXPECT_EQ(host->backButton(), &object("Cerrar"));
  host->key(host::Key::Escape);
  frames(1);
  EXPECT_FALSE(object("Panel").shownSelf());
  EXPECT_EQ(host->backButton(), nullptr);
}

struct Refusal {
  const char* name;
  const char* objects;
  const char* message;
};
using testing_support::PrintTo;

class FrontEndNames : public FrontEndLink, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FrontEndNames, AreRefusedWhereTheSceneGivesThem) {
  const std::string what = failure(GetParam().objects);
  EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrontEndNames,
    ::testing::Values(
        Refusal{"unknown_request", R"({"name": "A", "button": {"calls": [{"request": "format"}]}})",
                R"(button.calls[0].request: no front end answers "format" (they answer )"
                R"(switchSound, exportSave))"},
        Refusal{"request_with_an_object",
                R"({"name": "A", "button": {"calls": [{"request": "exportSave", "object": "A"}]}})",
                "button.calls[0].object: not allowed together with request"},
        Refusal{"empty_request", R"({"name": "A", "button": {"calls": [{"request": ""}]}})",
                "button.calls[0].request"},
        Refusal{"unknown_value", R"({"name": "A", "image": {}, "drawIf": {"value": "mute"}})",
                R"(drawIf.value: no front end gives a value "mute" (they give muted, notice))"},
        Refusal{"unknown_absent_value",
                R"({"name": "A", "image": {}, "drawIf": {"noValue": "Muted"}})",
                R"(drawIf.noValue: no front end gives a value "Muted")"},
        Refusal{"unknown_text_value",
                R"({"name": "A", "label": {}, "drawText": {"value": "aviso"}})",
                R"(drawText.value: no front end gives a value "aviso")"},
        Refusal{"value_and_text_of",
                R"({"name": "A", "label": {}, "drawText": {"value": "notice", "textOf": "A"}})",
                "drawText: takes one of countShown, textOf and value"},
        Refusal{"reload_by_no_operation",
                R"({"name": "A", "image": {}, "drawIf": {"reloadedBy": "Borrador.Limpiar"}})",
                R"(drawIf.reloadedBy: expected a component class and one of its operations, )"
                R"(as Class.Operation, got "Borrador.Limpiar")"},
        Refusal{"reload_by_no_class",
                R"({"name": "A", "image": {}, "drawIf": {"reloadedBy": "Borrar"}})",
                R"(got "Borrar")"}),
    testing_support::caseName<Refusal>);

}  // namespace
}  // namespace looks
