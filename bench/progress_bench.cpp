// The controller's costs that a player meets: one recorded answer, durable save included, and
// the start-up of every scene load on a full record. BM_GuardadoManual is the save alone
// through the same controller; BM_Respuesta should stay close to it (and to the persistence
// benchmark BM_Guardar), since recognising and recording the answer is small beside the file.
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

GameManager& gmDe(const EscenaCargada& escena) {
  auto* c = escena.host->find("GameManager")->component<GameManager>();
  if (!c) throw std::runtime_error("no GameManager");
  return *c;
}

// Half-way through the quiz, as the persistence benchmarks save it.
void partidaTipica(RegistroProgreso& r) {
  for (int n = 1; n <= 50; ++n) r.codigo(n) = n % 6 == 0 ? "in" : "co";
  r.EstrellasGanadas = 42;
  r.EstrellasPerdidas = 8;
  r.ModoFacilCompleto = r.DificultadNormalDesbloqueada = r.DificultadDificilDesbloqueada = true;
}

void partidaCompleta(RegistroProgreso& r) {
  for (auto& codigo : r.CorrectaIncorrecta) codigo = "co";
  r.EstrellasGanadas = 125;
  r.EstrellasPerdidas = 0;
  for (const auto& b : kBanderasLogro) r.*b.miembro = true;
}

void BM_Respuesta(benchmark::State& state) {
  EscenaCargada escena;
  escena.recargarCon(partidaTipica);
  GameManager& gm = gmDe(escena);
  for (auto _ : state) gm.Respuesta("60co");
  state.counters["log"] = static_cast<double>(escena.services.log.lines.size());
}
BENCHMARK(BM_Respuesta)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_GuardadoManual(benchmark::State& state) {
  EscenaCargada escena;
  escena.recargarCon(partidaTipica);
  GameManager& gm = gmDe(escena);
  for (auto _ : state) gm.GuardadoManual();
}
BENCHMARK(BM_GuardadoManual)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Start-up as a scene load meets it: every mark and cover hidden again before each run (not
// timed), so all 250 objects of the full board are shown anew each time.
void BM_StartUp(benchmark::State& state) {
  EscenaCargada escena;
  escena.recargarCon(partidaCompleta);
  GameManager& gm = gmDe(escena);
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
