// The controller's costs that a player meets: one recorded answer, durable save included, and
// the start-up of every scene load on a full record. BM_ManualSave is the save alone
// through the same controller; BM_Answer should stay close to it (and to the persistence
// benchmark BM_Save), since recognising and recording the answer is small beside the file.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include "game/progress/CamposPorPregunta.h"
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "tests/support/QuizScene.h"

namespace {

using namespace juegoquiz;

using testing_support::EscenaCargada;

GameManager& managerOf(const EscenaCargada& scene) {
  auto* c = scene.host->find("GameManager")->component<GameManager>();
  if (!c) throw std::runtime_error("no GameManager");
  return *c;
}

// Half-way through the quiz, as the persistence benchmarks save it.
void typicalGame(RegistroProgreso& r) {
  for (int n = 1; n <= 50; ++n) r.codigo(n) = n % 6 == 0 ? "in" : "co";
  r.EstrellasGanadas = 42;
  r.EstrellasPerdidas = 8;
  r.Logros[logroDeBandera("ModoFacilCompleto")] =
      r.Logros[logroDeBandera("DificultadNormalDesbloqueada")] =
          r.Logros[logroDeBandera("DificultadDificilDesbloqueada")] = true;
}

void fullGame(RegistroProgreso& r) {
  for (auto& codigo : r.CorrectaIncorrecta) codigo = "co";
  r.EstrellasGanadas = 125;
  r.EstrellasPerdidas = 0;
  r.Logros.fill(true);
}

void BM_Answer(benchmark::State& state) {
  EscenaCargada scene;
  scene.recargarCon(typicalGame);
  GameManager& gm = managerOf(scene);
  for (auto _ : state) gm.Respuesta("60co");
  state.counters["log"] = static_cast<double>(scene.services.log.lines.size());
}
BENCHMARK(BM_Answer)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ManualSave(benchmark::State& state) {
  EscenaCargada scene;
  scene.recargarCon(typicalGame);
  GameManager& gm = managerOf(scene);
  for (auto _ : state) gm.GuardadoManual();
}
BENCHMARK(BM_ManualSave)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Start-up as a scene load meets it: every mark and cover hidden again before each run (not
// timed), so all 250 objects of the full board are shown anew each time.
void BM_StartUp(benchmark::State& state) {
  EscenaCargada scene;
  scene.recargarCon(fullGame);
  GameManager& gm = managerOf(scene);
  for (auto _ : state) {
    state.PauseTiming();
    for (const CampoPorPregunta& campo : kCamposPorPregunta)
      for (host::ObjectRef& o : gm.*campo.miembro)
        if (campo.miembro != &GameManager::Preguntas) o.setShown(false);
    state.ResumeTiming();
    gm.onStart();
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
