// The game's own scene, as the program loads it at start: parsing and checking the embedded
// JuegoQuiz document against the game's component classes, and building its objects.
#include <benchmark/benchmark.h>

#include "game/Juego.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/Registry.h"
#include "host/SceneLoader.h"

namespace {

const host::Registry& registry() {
  static const host::Registry r = [] {
    host::Registry reg;
    juegoquiz::registrarComponentes(reg);
    return reg;
  }();
  return r;
}

void BM_GameSceneParse(benchmark::State& state) {
  for (auto _ : state) {
    host::SceneDoc doc = host::parseScene(juegoquiz::kEscenaJuegoQuiz, "JuegoQuiz", registry());
    benchmark::DoNotOptimize(doc.objects.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(juegoquiz::kEscenaJuegoQuiz.size()));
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
    h.addScene(host::parseScene(juegoquiz::kEscenaJuegoQuiz, "JuegoQuiz", registry()));
    h.loadScene("JuegoQuiz");
    benchmark::DoNotOptimize(h.roots().data());
  }
}
BENCHMARK(BM_GameSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
