// What bounding a frame's cost costs (host/scene/Limits.h, draw/Painter.h FrameLimits), on the
// busiest screen of the game's own scene, the one BM_FrameDrawGameScene draws: a band's 25 tiles
// with ticks and crosses, the top bar and the achievements panel.
//   BM_FrameBudgetGameScene  the host's count of the draw list against what a frame may draw,
//                            the work the bound adds to every draw list
//   BM_DrawListGameScene     the whole draw list, that count included
//   BM_PaintGameScene        draw/'s work for the frame (meshes cut to the canvas, the
//                            budget's measures, the batches), without a renderer; the argument
//                            is the output scale (1: 540 x 960, 2: 1080 x 1920)
#include <benchmark/benchmark.h>

#include <string>

#include "app/frontend/FontFiles.h"
#include "draw/Painter.h"
#include "game/Juego.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/SceneLoader.h"
#include "host/scene/FrameBudget.h"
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

// The game's scene on its busiest screen, as BM_FrameDrawGameScene sets it.
struct BusyScreen {
  host::RecordingServices services;
  host::Host host{registry(), services.services()};

  BusyScreen() {
    services.dataFolder.folder = "/nonexistent-juegoquiz-bench";
    juegoquiz::reiniciarProceso();
    host.addScene(host::parseScene(juegoquiz::kEscenaEnJson, "JuegoQuiz", registry()));
    host.loadScene("JuegoQuiz");
    host.runFrame(1.0 / 60);
    host.find("MenuPrincipal")->setShown(false);
    host.find("DificultadPrincipiante")->setShown(true);
    for (int n = 1; n <= 25; n += 2)
      host.find("Pregunta" + std::to_string(n) + "PalomaCorrecto")->setShown(true);
    for (int n = 2; n <= 25; n += 2)
      host.find("Pregunta" + std::to_string(n) + "PalomaIncorrecto")->setShown(true);
    host.runFrame(1.0 / 60);
  }
};

void BM_FrameBudgetGameScene(benchmark::State& state) {
  BusyScreen screen;
  host::DrawList list;
  screen.host.buildDrawList(list);
  for (auto _ : state) {
    host::scene::FrameBudget budget(list.canvas);
    for (const host::DrawItem& item : list.items) benchmark::DoNotOptimize(budget.take(item.rect));
    benchmark::DoNotOptimize(budget.area());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_FrameBudgetGameScene)->Unit(benchmark::kMicrosecond);

void BM_DrawListGameScene(benchmark::State& state) {
  BusyScreen screen;
  host::DrawList list;
  for (auto _ : state) {
    screen.host.buildDrawList(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_DrawListGameScene)->Unit(benchmark::kMicrosecond);

void BM_PaintGameScene(benchmark::State& state) {
  const auto scale = static_cast<int>(state.range(0));
  BusyScreen screen;
  host::DrawList list;
  screen.host.buildDrawList(list);
  draw::Painter painter(frontend::loadFonts());
  painter.paint(list, 540 * scale, 960 * scale);  // the bitmaps warm, as from the second frame on
  for (auto _ : state) {
    const draw::Frame& f = painter.paint(list, 540 * scale, 960 * scale);
    benchmark::DoNotOptimize(f.batches.data());
  }
  state.counters["batches"] = static_cast<double>(painter.frame().batches.size());
}
BENCHMARK(BM_PaintGameScene)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
