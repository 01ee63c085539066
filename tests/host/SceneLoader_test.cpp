#include "host/SceneLoader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "host/Failure.h"
#include "tests/host/SceneTesting.h"

namespace {

using scenetest::chain;
using scenetest::field;
using scenetest::kValid;
using scenetest::load;
using scenetest::registry;
using scenetest::scene;
using scenetest::templateScopes;

void expectRect(const host::Rect& r, host::Rect want) {
  EXPECT_FLOAT_EQ(r.x, want.x);
  EXPECT_FLOAT_EQ(r.y, want.y);
  EXPECT_FLOAT_EQ(r.w, want.w);
  EXPECT_FLOAT_EQ(r.h, want.h);
}

TEST(SceneLoader, BuildsTheTreeWithCanvasRects) {
  const host::SceneDoc doc = load(kValid);
  EXPECT_EQ(doc.name, "Prueba");
  EXPECT_EQ(doc.file, "t.json");
  EXPECT_FLOAT_EQ(doc.canvas.x, 400);
  EXPECT_FLOAT_EQ(doc.canvas.y, 800);

  ASSERT_EQ(doc.objects.size(), 2u);
  const host::ObjectDoc& panel = doc.objects[0];
  const host::ObjectDoc& fondo = doc.objects[1];
  EXPECT_EQ(panel.name, "Panel");
  EXPECT_EQ(panel.entry, 1u);
  EXPECT_FALSE(panel.shown);
  expectRect(panel.rect, {20, 40, 300, 600});
  ASSERT_EQ(panel.children.size(), 2u);

  EXPECT_EQ(panel.children[0].name, "Boton");
  expectRect(panel.children[0].rect, {30, 60, 100, 50});
  EXPECT_EQ(panel.children[1].name, "Titulo");
  expectRect(panel.children[1].rect, {20, 40, 300, 600});
  EXPECT_EQ(fondo.name, "Fondo");
  expectRect(fondo.rect, {0, 0, 400, 800});
  ASSERT_EQ(fondo.children.size(), 1u);
}

TEST(SceneLoader, ReadsEveryElement) {
  const host::SceneDoc doc = load(kValid);
  const host::ObjectDoc& panel = doc.objects[0];
  const host::ObjectDoc& fondo = doc.objects[1];
  const host::ObjectDoc& boton = panel.children[0];
  EXPECT_TRUE(boton.shown);
  ASSERT_TRUE(boton.image);
  EXPECT_EQ(boton.image->shape, host::Shape::RoundRect);
  EXPECT_EQ(boton.image->color, (host::Color{0.5f, 0.25f, 0, 1}));
  EXPECT_FALSE(boton.image->hit);
  EXPECT_FLOAT_EQ(boton.image->radius, 8);
  EXPECT_TRUE(boton.back);
  ASSERT_TRUE(boton.button);
  ASSERT_EQ(boton.button->size(), 3u);
  const auto& calls = *boton.button;
  EXPECT_EQ(calls[0].object, "Panel");
  EXPECT_EQ(calls[0].component, "Marcador");
  EXPECT_EQ(calls[0].operation, "Mostrar");
  EXPECT_EQ(calls[0].argument, "7");
  EXPECT_EQ(calls[1].argument, std::nullopt);
  EXPECT_EQ(calls[2].object, "Titulo");
  EXPECT_EQ(calls[2].component, "");
  EXPECT_EQ(calls[2].operation, "SetActive");
  EXPECT_EQ(calls[2].argument, "false");

  const host::ObjectDoc& titulo = panel.children[1];
  ASSERT_TRUE(titulo.label);
  EXPECT_EQ(titulo.label->text, "¿Listo?");
  EXPECT_FLOAT_EQ(titulo.label->size, 30);
  EXPECT_EQ(titulo.label->color, (host::Color{1, 0, 0, 1}));
  EXPECT_EQ(titulo.label->align, host::Align::Left);
  EXPECT_TRUE(titulo.label->bold);
  EXPECT_FALSE(titulo.image);
  EXPECT_FALSE(titulo.button);

  ASSERT_TRUE(panel.animator);
  ASSERT_EQ(panel.animator->size(), 2u);
  EXPECT_EQ((*panel.animator)[0].name, "Go");
  EXPECT_TRUE((*panel.animator)[0].isTrigger);
  EXPECT_EQ((*panel.animator)[0].effect, host::Effect::Pulse);
  EXPECT_EQ((*panel.animator)[1].name, "On");
  EXPECT_FALSE((*panel.animator)[1].isTrigger);
  EXPECT_EQ((*panel.animator)[1].effect, host::Effect::None);

  EXPECT_EQ(fondo.audioClip, "click");
  EXPECT_FALSE(fondo.animator);
}

TEST(SceneLoader, FillsInWhatAnElementLeavesOut) {
  const host::SceneDoc doc = load(kValid);
  const host::ObjectDoc& vacio = doc.objects[1].children.at(0);
  ASSERT_TRUE(vacio.label && vacio.image);
  EXPECT_EQ(vacio.label->text, "");
  EXPECT_FLOAT_EQ(vacio.label->size, 24);
  EXPECT_EQ(vacio.label->color, (host::Color{0, 0, 0, 1}));
  EXPECT_EQ(vacio.label->align, host::Align::Center);
  EXPECT_FALSE(vacio.label->bold);
  EXPECT_EQ(vacio.image->shape, host::Shape::Rect);
  EXPECT_EQ(vacio.image->color, (host::Color{1, 1, 1, 1}));
  EXPECT_TRUE(vacio.image->hit);
  EXPECT_FLOAT_EQ(vacio.image->radius, 0);
  EXPECT_FALSE(vacio.audioClip);
}

TEST(SceneLoader, KeepsFieldValuesByKindInTableOrder) {
  const host::SceneDoc doc = load(kValid);
  const host::ObjectDoc& panel = doc.objects[0];
  ASSERT_EQ(panel.components.size(), 2u);
  const host::ComponentClass* marcador = registry().find("Marcador");
  EXPECT_EQ(panel.components[0].cls, marcador);
  EXPECT_EQ(panel.components[1].cls, registry().find("Sonido"));
  EXPECT_TRUE(panel.components[1].fields.empty());

  const auto& fields = panel.components[0].fields;
  ASSERT_EQ(fields.size(), marcador->fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].def, &marcador->fields[i]);
  using V = decltype(host::FieldDoc::value);
  EXPECT_EQ(fields[0].value, V(true));
  EXPECT_EQ(fields[1].value, V(std::int32_t{-2147483647 - 1}));
  EXPECT_EQ(fields[2].value, V(1.5f));
  EXPECT_EQ(fields[3].value, V(std::string("Hola")));
  EXPECT_EQ(fields[4].value, V(std::monostate{}));
  EXPECT_EQ(fields[5].value, V(std::string("Titulo")));
  EXPECT_EQ(fields[6].value, V(std::string("Estrella")));
}

TEST(SceneLoader, PlacesTemplatesAsIfTopLevel) {
  const host::SceneDoc doc = load(kValid);
  ASSERT_EQ(doc.templates.size(), 1u);
  const host::ObjectDoc* estrella = doc.findTemplate("Estrella");
  ASSERT_EQ(estrella, &doc.templates[0]);
  EXPECT_EQ(estrella->entry, 1u);
  expectRect(estrella->rect, {5, 5, 40, 40});
  ASSERT_EQ(estrella->children.size(), 1u);
  EXPECT_EQ(estrella->children[0].entry, 0u);
  expectRect(estrella->children[0].rect, {15, 15, 20, 20});
  EXPECT_EQ(doc.findTemplate("Brillo"), nullptr);  // a part, not a template
  EXPECT_EQ(doc.findTemplate("Panel"), nullptr);
}

TEST(SceneLoader, AcceptsParentsListedAfterTheirChildren) {
  const host::SceneDoc doc = load(scene(R"(
    {"name": "Nieto", "parent": "Hijo", "rect": [1, 2, 3, 4]},
    {"name": "Segundo", "parent": "Raiz", "rect": [0, 0, 5, 5]},
    {"name": "Hijo", "parent": "Raiz", "rect": [10, 20, 30, 40]},
    {"name": "Raiz", "rect": [100, 200, 300, 400]})"));
  ASSERT_EQ(doc.objects.size(), 1u);
  const host::ObjectDoc& raiz = doc.objects[0];
  ASSERT_EQ(raiz.children.size(), 2u);
  EXPECT_EQ(raiz.children[0].name, "Segundo");  // list order, not the order of discovery
  EXPECT_EQ(raiz.children[1].name, "Hijo");
  expectRect(raiz.children[0].rect, {100, 200, 5, 5});
  expectRect(raiz.children[1].rect, {110, 220, 30, 40});
  ASSERT_EQ(raiz.children[1].children.size(), 1u);
  expectRect(raiz.children[1].children[0].rect, {111, 222, 3, 4});
  EXPECT_EQ(raiz.children[1].children[0].entry, 0u);
}

TEST(SceneLoader, TemplateNamesResolveInTheirOwnTemplateFirst) {
  const host::SceneDoc doc = load(templateScopes());
  const host::ObjectDoc* ficha = doc.findTemplate("Ficha");
  ASSERT_NE(ficha, nullptr);
  ASSERT_EQ(ficha->children.size(), 1u);
  EXPECT_TRUE(ficha->children[0].label);
  EXPECT_EQ(ficha->children[0].entry, 3u);
}

TEST(SceneLoader, AllowsNamesThatRepeatWhenNothingRefersToThem) {
  const host::SceneDoc doc = load(scene(R"({"name": "Igual"}, {"name": "Igual"})",
                                        R"({"name": "T"}, {"name": "P", "parent": "T"},
                                           {"name": "P", "parent": "T"})"));
  EXPECT_EQ(doc.objects.size(), 2u);
  EXPECT_EQ(doc.templates[0].children.size(), 2u);
}

TEST(SceneLoader, AcceptsTheDeepestAllowedNesting) {
  const host::SceneDoc doc = load(chain(100));
  const host::ObjectDoc* o = &doc.objects.at(0);
  int levels = 1;
  for (; !o->children.empty(); o = &o->children[0]) ++levels;
  EXPECT_EQ(levels, 100);
  EXPECT_EQ(o->name, "N99");
}

TEST(SceneLoader, AcceptsInt32Limits) {
  for (const char* v : {"2147483647", "-2147483648", "0"}) {
    const host::SceneDoc doc = load(field("Puntos", v));
    EXPECT_EQ(doc.objects[2].components[0].fields[0].value,
              decltype(host::FieldDoc::value)(static_cast<std::int32_t>(std::stoll(v))))
        << v;
  }
}

}  // namespace
