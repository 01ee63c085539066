// Host hot paths: building a 2,000-object scene from its JSON, one frame of that scene with
// nothing to do, and its draw list.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "host/Component.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/Registry.h"
#include "host/SceneLoader.h"

namespace {

// A component with a field of each common kind that does nothing each frame, as most of the
// game's components do most frames.
class Quieto : public host::Component {
 public:
  host::ObjectRef Otro;
  float Espera = 0;
  bool Activo = false;
  void Nada() {}
};

host::Registry& registro() {
  static host::Registry r = [] {
    host::Registry reg;
    reg.add(host::ClassBuilder<Quieto>("Quieto")
                .field("Otro", &Quieto::Otro)
                .field("Espera", &Quieto::Espera)
                .field("Activo", &Quieto::Activo)
                .method("Nada", &Quieto::Nada)
                .build());
    return reg;
  }();
  return r;
}

// 40 screens of 49 objects each: a tile grid with labels, images, buttons and components,
// half of the screens hidden, as the quiz's band and question screens are.
std::string escenaDe2000() {
  nlohmann::json objects = nlohmann::json::array();
  for (int s = 0; s < 40; ++s) {
    const std::string screen = "Pantalla" + std::to_string(s);
    objects.push_back({{"name", screen},
                       {"shown", s % 2 == 0},
                       {"image", {{"shape", "rect"}, {"rgba", {0.1, 0.1, 0.2, 1}}}}});
    for (int i = 0; i < 48; ++i) {
      const std::string name = screen + "Objeto" + std::to_string(i);
      nlohmann::json o = {
          {"name", name},
          {"parent", screen},
          {"rect", {10 + (i % 6) * 85, 10 + (i / 6) * 100, 80, 80}},
          {"image", {{"shape", "roundrect"}, {"rgba", {0.3, 0.4, 0.8, 1}}, {"radius", 8}}},
          {"label", {{"text", std::to_string(i)}, {"size", 20}}}};
      if (i % 4 == 0)
        o["components"] = {{{"class", "Quieto"},
                            {"fields", {{"Otro", screen}, {"Espera", 1.5}, {"Activo", true}}}}};
      if (i % 3 == 0) o["button"] = {{"calls", {{{"object", screen}, {"setActive", false}}}}};
      objects.push_back(o);
    }
  }
  return nlohmann::json{{"scene", "Banco"}, {"objects", objects}}.dump();
}

void BM_SceneLoad(benchmark::State& state) {
  const std::string text = escenaDe2000();
  host::RecordingServices services;
  for (auto _ : state) {
    host::SceneDoc doc = host::parseScene(text, "bench", registro());
    host::Host h(registro(), services.services());
    h.addScene(std::move(doc));
    h.loadScene("Banco");
    benchmark::DoNotOptimize(h.roots().data());
  }
  state.SetLabel("2,000 objects");
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

void BM_Frame(benchmark::State& state) {
  host::RecordingServices services;
  host::Host h(registro(), services.services());
  h.addScene(host::parseScene(escenaDe2000(), "bench", registro()));
  h.loadScene("Banco");
  h.runFrame(1.0 / 60);  // start-ups
  for (auto _ : state) h.runFrame(1.0 / 60);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// What a front end asks of the host each frame besides the frame itself: the draw list, and
// whether anything moves.
void BM_DrawList(benchmark::State& state) {
  host::RecordingServices services;
  host::Host h(registro(), services.services());
  h.addScene(host::parseScene(escenaDe2000(), "bench", registro()));
  h.loadScene("Banco");
  h.runFrame(1.0 / 60);
  host::DrawList list;
  for (auto _ : state) {
    h.buildDrawList(list);
    benchmark::DoNotOptimize(list.items.data());
    benchmark::DoNotOptimize(h.animating());
  }
  state.SetLabel(std::to_string(list.items.size()) + " items");
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
