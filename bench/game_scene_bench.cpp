// The game's own scene, as the program loads it at start: parsing and checking the embedded
// JuegoQuiz document against the game's component classes, and building its objects.
#include <benchmark/benchmark.h>

#include "app/frontend/Screenshot.h"
#include "game/Juego.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/Registry.h"
#include "host/SceneLoader.h"
#include "host/json/Json.h"
#include "input/FrontEndLink.h"

namespace {

const host::Registry& registry() {
  static const host::Registry r = [] {
    host::Registry reg;
    juegoquiz::declararClases(reg);
    input::declareFrontEndLink(reg);
    return reg;
  }();
  return r;
}

// The JSON reader alone, on the same text.
void BM_GameSceneJson(benchmark::State& state) {
  for (auto _ : state) {
    host::json::JsonDocument doc = host::json::parseJson(juegoquiz::kEscenaEnJson);
    benchmark::DoNotOptimize(&doc.root());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(juegoquiz::kEscenaEnJson.size()));
}
BENCHMARK(BM_GameSceneJson)->Unit(benchmark::kMillisecond);

void BM_GameSceneParse(benchmark::State& state) {
  for (auto _ : state) {
    host::SceneDoc doc = host::parseScene(juegoquiz::kEscenaEnJson, "JuegoQuiz", registry());
    benchmark::DoNotOptimize(doc.objects.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(juegoquiz::kEscenaEnJson.size()));
}
BENCHMARK(BM_GameSceneParse)->Unit(benchmark::kMillisecond);

// Parse, then the first load: every object built, every creation run (the save component's
// first load finds no file in the empty temporary folder).
void BM_GameSceneLoad(benchmark::State& state) {
  host::RecordingServices services;
  services.dataFolder.folder = "/nonexistent-juegoquiz-bench";
  for (auto _ : state) {
    juegoquiz::reiniciarProceso();
    host::Host h(registry(), services.services());
    h.addScene(host::parseScene(juegoquiz::kEscenaEnJson, "JuegoQuiz", registry()));
    h.loadScene("JuegoQuiz");
    benchmark::DoNotOptimize(h.roots().data());
  }
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond);

// One frame of the real scene drawn by the software renderer into an offscreen target, on
// the busiest screen a player sees: a band's 25 tiles with ticks and crosses, the top bar and
// the achievements panel above them. The argument is the output scale (1: the 540 x 960
// canvas, 2: a 1080 x 1920 phone, where the frame must stay within 4 ms).
void BM_FrameDrawGameScene(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  host::RecordingServices services;
  services.dataFolder.folder = "/nonexistent-juegoquiz-bench";
  juegoquiz::reiniciarProceso();
  host::Host h(registry(), services.services());
  h.addScene(host::parseScene(juegoquiz::kEscenaEnJson, "JuegoQuiz", registry()));
  h.loadScene("JuegoQuiz");
  h.runFrame(1.0 / 60);
  h.find("MenuPrincipal")->setShown(false);
  h.find("DificultadPrincipiante")->setShown(true);
  for (int n = 1; n <= 25; n += 2)
    h.find("Pregunta" + std::to_string(n) + "PalomaCorrecto")->setShown(true);
  for (int n = 2; n <= 25; n += 2)
    h.find("Pregunta" + std::to_string(n) + "PalomaIncorrecto")->setShown(true);
  h.runFrame(1.0 / 60);
  host::DrawList list;
  h.buildDrawList(list);
  frontend::Offscreen target(540 * scale, 960 * scale);
  target.draw(list);  // the text bitmaps and textures warm, as they are from the second frame on
  for (auto _ : state) {
    h.runFrame(1.0 / 60);
    h.buildDrawList(list);
    target.draw(list);
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_FrameDrawGameScene)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
