// What the scene loader's tests share: a registry of tables only (the loader never makes or
// calls components), and documents to load.
#pragma once

#include <string>
#include <utility>

#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "host/SceneLoader.h"

namespace scenetest {

inline const host::Registry& registry() {
  static const host::Registry r = [] {
    host::Registry reg;
    host::ComponentClass marcador;
    marcador.name = "Marcador";
    marcador.fields = {
        {"Activo", host::FieldKind::Bool, {}},    {"Puntos", host::FieldKind::Int, {}},
        {"Escala", host::FieldKind::Float, {}},   {"Titulo", host::FieldKind::Text, {}},
        {"Panel", host::FieldKind::Object, {}},   {"Texto", host::FieldKind::Label, {}},
        {"Prefab", host::FieldKind::Template, {}}};
    marcador.methods = {{"Sumar", false, {}}, {"Mostrar", true, {}}};
    reg.add(std::move(marcador));

    host::ComponentClass puerta;
    puerta.name = "Puerta";
    puerta.fields = {{"Salida", host::FieldKind::Object, {}, true}};
    puerta.methods = {{"Abrir", false, {}}};
    reg.add(std::move(puerta));

    host::ComponentClass sonido;
    sonido.name = "Sonido";
    sonido.methods = {{"Tocar", false, {}}};
    reg.add(std::move(sonido));
    return reg;
  }();
  return r;
}

inline host::SceneDoc load(const std::string& json) {
  return host::parseScene(json, "t.json", registry());
}

inline std::string scene(const std::string& objects, const std::string& templates = "") {
  std::string json = R"({"scene": "S", "objects": [)" + objects + "]";
  if (!templates.empty()) json += R"(, "templates": [)" + templates + "]";
  return json + "}";
}

// A field of a Marcador on object "B", next to "A" (no label) and "L" (a label).
inline std::string field(const std::string& name, const std::string& value) {
  return scene(R"({"name": "A"}, {"name": "L", "label": {}},
                  {"name": "B", "components": [{"class": "Marcador", "fields": {")" +
               name + R"(": )" + value + "}}]}");
}

// N0 <- N1 <- ... : `levels` objects, each the child of the one before.
inline std::string chain(int levels) {
  std::string objects = R"({"name": "N0"})";
  for (int i = 1; i < levels; ++i)
    objects += R"(, {"name": "N)" + std::to_string(i) + R"(", "parent": "N)" +
               std::to_string(i - 1) + R"("})";
  return scene(objects);
}

// Names a template's parts give: in the scene, "Texto" is ambiguous and has no label; within
// the template Ficha it is one labelled part (templates[3]), and Otra has a part of that name
// too, which Ficha must not see. Meta is objects[2].
inline std::string templateScopes() {
  return scene(
      R"({"name": "Texto"}, {"name": "Texto"}, {"name": "Meta", "components": [{"class": "Sonido"}]})",
      R"({"name": "Otra"}, {"name": "Texto", "parent": "Otra"},
         {"name": "Ficha",
          "components": [{"class": "Marcador", "fields": {"Texto": "Texto", "Panel": "Meta"}}],
          "button": {"calls": [{"object": "Meta", "component": "Sonido", "operation": "Tocar"},
                               {"object": "Texto", "setActive": true}]}},
         {"name": "Texto", "parent": "Ficha", "label": {}})");
}

// Every element and every field kind, parents listed after children, a template part before
// its root.
inline constexpr const char* kValid = R"({
  "scene": "Prueba",
  "canvas": [400, 800],
  "objects": [
    {"name": "Boton", "parent": "Panel", "rect": [10, 20, 100, 50],
     "image": {"shape": "roundrect", "rgba": [0.5, 0.25, 0, 1], "hit": false, "radius": 8},
     "button": {"back": true, "calls": [
       {"object": "Panel", "component": "Marcador", "operation": "Mostrar", "argument": "7"},
       {"object": "Panel", "component": "Marcador", "operation": "Mostrar"},
       {"object": "Titulo", "setActive": false}]}},
    {"name": "Panel", "rect": [20, 40, 300, 600], "shown": false,
     "components": [{"class": "Marcador", "fields": {
       "Prefab": "Estrella", "Texto": "Titulo", "Panel": null, "Titulo": "Hola",
       "Escala": 1.5, "Puntos": -2147483648, "Activo": true}}, {"class": "Sonido"}],
     "animator": {"parameters": [{"name": "Go", "kind": "trigger", "effect": "pulse"},
                                 {"name": "On", "kind": "bool"}]}},
    {"name": "Titulo", "parent": "Panel",
     "label": {"text": "¿Listo?", "size": 30, "rgba": [1, 0, 0, 1], "align": "left", "bold": true}},
    {"name": "Fondo", "audio": {"clip": "click"}},
    {"name": "Vacio", "parent": "Fondo", "label": {}, "image": {}}
  ],
  "templates": [
    {"name": "Brillo", "parent": "Estrella", "rect": [10, 10, 20, 20]},
    {"name": "Estrella", "rect": [5, 5, 40, 40], "image": {"shape": "star"}}
  ]
})";

}  // namespace scenetest
