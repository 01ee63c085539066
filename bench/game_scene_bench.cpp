// The game's own scene, as the program loads it at start: parsing and checking the embedded
// JuegoQuiz document, and building its objects. The component classes are stand-ins made from
// what the scene itself names (every field's kind read off its values, every operation its
// buttons call), so the checks run as they would against the game's tables.
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "game/Juego.h"
#include "host/Component.h"
#include "host/Failure.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/Registry.h"
#include "host/SceneLoader.h"

namespace {

class Figurante : public host::Component {};

host::FieldKind kindOf(const nlohmann::json& value, const std::set<std::string>& objects,
                       const std::set<std::string>& templates) {
  if (value.is_boolean()) return host::FieldKind::Bool;
  if (value.is_number_integer()) return host::FieldKind::Int;
  if (value.is_number()) return host::FieldKind::Float;
  if (value.is_string() && templates.count(value.get<std::string>()))
    return host::FieldKind::Template;
  if (value.is_string() && !objects.count(value.get<std::string>())) return host::FieldKind::Text;
  return host::FieldKind::Object;  // a name, or null
}

host::Registry registryFor(std::string_view sceneText) {
  const nlohmann::json scene = nlohmann::json::parse(sceneText);
  const nlohmann::json templateList = scene.value("templates", nlohmann::json::array());
  std::set<std::string> objects;
  std::set<std::string> templates;
  for (const auto& o : scene.at("objects")) objects.insert(o.at("name").get<std::string>());
  for (const auto& t : templateList)
    if (!t.contains("parent")) templates.insert(t.at("name").get<std::string>());

  std::map<std::string, std::map<std::string, host::FieldKind>> fields;
  std::map<std::string, std::map<std::string, bool>> operations;  // takes an argument
  auto collect = [&](const nlohmann::json& list) {
    for (const auto& o : list) {
      const nlohmann::json components = o.value("components", nlohmann::json::array());
      for (const auto& c : components) {
        auto& classFields = fields[c.at("class").get<std::string>()];
        const nlohmann::json given = c.value("fields", nlohmann::json::object());
        for (const auto& [name, value] : given.items())
          if (!classFields.count(name) || !value.is_null())
            classFields[name] = kindOf(value, objects, templates);
      }
      if (!o.contains("button")) continue;
      for (const auto& call : o.at("button").at("calls")) {
        if (!call.contains("component")) continue;
        bool& takes = operations[call.at("component").get<std::string>()]
                                [call.at("operation").get<std::string>()];
        takes = takes || call.contains("argument");
      }
    }
  };
  collect(scene.at("objects"));
  collect(templateList);

  host::Registry registry;
  std::set<std::string> classes;
  for (const auto& [name, unused] : fields) classes.insert(name);
  for (const auto& [name, unused] : operations) classes.insert(name);
  for (const std::string& name : classes) {
    host::ComponentClass cls;
    cls.name = name;
    cls.make = [] { return std::make_unique<Figurante>(); };
    for (const auto& [field, kind] : fields[name])
      cls.fields.push_back({field, kind, [](host::Component&, const host::FieldValue&) {}});
    for (const auto& [operation, takes] : operations[name])
      cls.methods.push_back(
          {operation, takes, [](host::Component&, std::optional<std::string_view>) {}});
    registry.add(std::move(cls));
  }
  return registry;
}

const host::Registry& registro() {
  static const host::Registry r = registryFor(juegoquiz::kEscenaJuegoQuiz);
  return r;
}

void parseOrSkip(benchmark::State& state, const std::string& text) {
  try {
    host::parseScene(text, "JuegoQuiz.json", registro());
  } catch (const host::SceneError& e) {
    state.SkipWithError(e.what());
  }
}

// As the generator writes it, indented.
void BM_GameSceneParse(benchmark::State& state) {
  const std::string text(juegoquiz::kEscenaJuegoQuiz);
  parseOrSkip(state, text);
  for (auto _ : state) {
    host::SceneDoc doc = host::parseScene(text, "JuegoQuiz.json", registro());
    benchmark::DoNotOptimize(doc.objects.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GameSceneParse)->Unit(benchmark::kMillisecond);

// The same document without indentation, as a compact dump would embed it.
void BM_GameSceneParseCompact(benchmark::State& state) {
  const std::string text = nlohmann::json::parse(juegoquiz::kEscenaJuegoQuiz).dump();
  parseOrSkip(state, text);
  for (auto _ : state) {
    host::SceneDoc doc = host::parseScene(text, "JuegoQuiz.json", registro());
    benchmark::DoNotOptimize(doc.objects.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GameSceneParseCompact)->Unit(benchmark::kMillisecond);

// Parsing, then building every object of the scene, as the program does before its first
// frame.
void BM_GameSceneLoad(benchmark::State& state) {
  const std::string text(juegoquiz::kEscenaJuegoQuiz);
  parseOrSkip(state, text);
  host::RecordingServices services;
  for (auto _ : state) {
    host::Host h(registro(), services.services());
    h.addScene(host::parseScene(text, "JuegoQuiz.json", registro()));
    h.loadScene(juegoquiz::kNombreEscena);
    benchmark::DoNotOptimize(h.roots().data());
  }
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
