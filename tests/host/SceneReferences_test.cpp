// What the names of a scene stand for, as the loader records it for the host: an entry of
// "objects", a part of the template that holds the name, or a template. The host builds and
// wires from these, never by name.
#include <gtest/gtest.h>

#include <string>

#include "host/SceneLoader.h"
#include "tests/host/SceneTesting.h"
#include "tests/support/SceneBuilder.h"

namespace {

using host::EntryRef;
using scenetest::kValid;
using scenetest::load;
using scenetest::scene;
using scenetest::templateScopes;

constexpr auto kObjects = EntryRef::List::Objects;
constexpr auto kTemplates = EntryRef::List::Templates;

const host::ObjectDoc& child(const host::ObjectDoc& doc, const std::string& name) {
  for (const host::ObjectDoc& c : doc.children)
    if (c.name == name) return c;
  throw std::runtime_error("no child " + name);
}

TEST(SceneReferences, EachNameIsRecordedAsTheEntryItStandsFor) {
  const host::SceneDoc doc = load(kValid);
  const host::ObjectDoc& panel = doc.objects[0];  // objects[1]; Titulo is objects[2]
  const auto& calls = *child(panel, "Boton").button;
  EXPECT_EQ(calls[0].resolved, (EntryRef{kObjects, 1}));
  EXPECT_EQ(calls[1].resolved, (EntryRef{kObjects, 1}));
  EXPECT_EQ(calls[2].resolved, (EntryRef{kObjects, 2}));     // the one that shows or hides
  const auto& fields = panel.components[0].fields;           // in the order of Marcador's table
  EXPECT_EQ(fields[4].resolved, EntryRef{});                 // Panel: null
  EXPECT_EQ(fields[5].resolved, (EntryRef{kObjects, 2}));    // Texto: the labelled Titulo
  EXPECT_EQ(fields[6].resolved, (EntryRef{kTemplates, 1}));  // Prefab: the template Estrella
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(fields[i].resolved, EntryRef{}) << i;
}

TEST(SceneReferences, AnimatorTargetsAndShownObjectsAreEntriesToo) {
  const host::SceneDoc doc = load(scene(R"(
    {"name": "Luz"}, {"name": "Bicho"},
    {"name": "Caja", "animator": {"parameters": [
      {"name": "Salta", "kind": "trigger", "target": "Bicho"},
      {"name": "Encendida", "kind": "bool", "shows": "Luz", "target": "Caja"}]}})"));
  const auto& parameters = *doc.objects[2].animator;
  EXPECT_EQ(parameters[0].resolvedTarget, (EntryRef{kObjects, 1}));
  EXPECT_EQ(parameters[0].resolvedShows, EntryRef{});
  EXPECT_EQ(parameters[1].resolvedTarget, (EntryRef{kObjects, 2}));
  EXPECT_EQ(parameters[1].resolvedShows, (EntryRef{kObjects, 0}));
}

// Inside a template, a part of the same template first (a copy's own object), then objects.
TEST(SceneReferences, ATemplateRefersToItsOwnPartsAndThenToObjects) {
  const host::SceneDoc doc = load(templateScopes());
  const host::ObjectDoc& ficha = *doc.findTemplate("Ficha");
  const auto& fields = ficha.components[0].fields;
  EXPECT_EQ(fields[0].resolved, (EntryRef{kObjects, 2}));    // Panel: Meta
  EXPECT_EQ(fields[1].resolved, (EntryRef{kTemplates, 3}));  // Texto: Ficha's own part
  EXPECT_EQ((*ficha.button)[0].resolved, (EntryRef{kObjects, 2}));
  EXPECT_EQ((*ficha.button)[1].resolved, (EntryRef{kTemplates, 3}));
}

// A scene made in code gets the same lookups; what a file could not hold, a name that no
// single object carries, reaches nothing.
TEST(SceneReferences, ASceneMadeInCodeResolvesByTheSameRules) {
  using testing_support::Obj;
  host::Registry registry;
  host::ComponentClass cls;
  cls.name = "Marcador";
  cls.fields = {{"Panel", host::FieldKind::Object, {}},
                {"Texto", host::FieldKind::Label, {}},
                {"Prefab", host::FieldKind::Template, {}}};
  registry.add(std::move(cls));
  const host::ComponentClass* marcador = registry.find("Marcador");
  using V = decltype(host::FieldDoc::value);
  const host::SceneDoc doc = testing_support::scene(
      "Test",
      {Obj("Doble"), Obj("Doble"),
       Obj("Raiz").children({Obj("Hoja").component(
           marcador, {{"Panel", V(std::string("Doble"))}, {"Texto", V(std::string("Raiz"))}})})},
      {Obj("Copia").children(
          {Obj("Parte"), Obj("Uso").component(marcador, {{"Panel", V(std::string("Parte"))},
                                                         {"Texto", V(std::string("Hoja"))},
                                                         {"Prefab", V(std::string("Copia"))}})})});
  // Entries are numbered in tree order.
  const host::ObjectDoc& hoja = doc.objects[2].children[0];
  EXPECT_EQ(hoja.entry, 3u);
  EXPECT_EQ(hoja.components[0].fields[0].resolved, EntryRef{});  // Doble: two objects
  EXPECT_EQ(hoja.components[0].fields[1].resolved, (EntryRef{kObjects, 2}));
  const auto& uso = doc.templates[0].children[1].components[0].fields;
  EXPECT_EQ(uso[0].resolved, (EntryRef{kTemplates, 1}));  // its own part
  EXPECT_EQ(uso[1].resolved, (EntryRef{kObjects, 3}));    // then objects
  EXPECT_EQ(uso[2].resolved, (EntryRef{kTemplates, 0}));
}

}  // namespace
