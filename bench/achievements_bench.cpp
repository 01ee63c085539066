// The achievements panel's per-frame check, which runs in every frame of play. It must not
// allocate: operator new and delete are replaced in this program to count, and each run
// reports the allocations per check as the counter "allocs" (0 expected).
//
// BM_AchievementsCheck: a full record with everything awarded, so nothing is due.
// BM_AchievementsCheckWorstCase: nothing awarded and nothing due, each band held back by its
// last code, so the check makes all 125 code comparisons.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>

#include "game/achievements/LogrosScript.h"
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "tests/support/QuizScene.h"

// GCC inlines these replacements at their callers and then takes the malloc inside new and
// the free inside delete for a mismatched pair; they are matched by construction.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::uint64_t allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace juegoquiz;

using testing_support::EscenaCargada;

LogrosScript& panelOf(const EscenaCargada& scene) {
  auto* c = scene.host->find("PanelLogros")->component<LogrosScript>();
  if (!c) throw std::runtime_error("no LogrosScript");
  return *c;
}

// The scene loaded, then reloaded onto the record `cambiar` makes: the start-up copies the
// flags to the panel.
template <class F>
std::unique_ptr<EscenaCargada> sceneWith(F change) {
  auto scene = std::make_unique<EscenaCargada>();
  scene->recargarCon(change);
  return scene;
}

void measure(benchmark::State& state, LogrosScript& panel) {
  const std::uint64_t before = allocations;
  for (auto _ : state) {
    panel.onUpdate();
    benchmark::ClobberMemory();
  }
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_AchievementsCheck(benchmark::State& state) {
  auto scene = sceneWith([](RegistroProgreso& r) {
    for (auto& codigo : r.CorrectaIncorrecta) codigo = "co";
    r.EstrellasGanadas = 125;
    r.Logros.fill(true);
  });
  measure(state, panelOf(*scene));
  if (scene->services.log.lines.size() != 0) state.SkipWithError("the check logged something");
}
BENCHMARK(BM_AchievementsCheck);

void BM_AchievementsCheckWorstCase(benchmark::State& state) {
  auto scene = sceneWith([](RegistroProgreso& r) {
    for (auto& codigo : r.CorrectaIncorrecta) codigo = "co";
    for (int b = 0; b < kBandas; ++b) r.codigo(primeraDeBanda(b + 1) - 1) = "in";
    r.EstrellasGanadas = 120;
  });
  measure(state, panelOf(*scene));
  if (registro().Logros[logroDeBandera("ModoFacilCompleto")])
    state.SkipWithError("an achievement fell due");
}
BENCHMARK(BM_AchievementsCheckWorstCase);

}  // namespace

BENCHMARK_MAIN();
