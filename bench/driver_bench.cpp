// The headless driver's dump on scenes that grow: many labelled objects, one animator with many
// parameters. Its cost must grow with the scene, not with its square (the members were once
// filled by ordered_json's operator[], a search per name).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/driver/Driver.h"

namespace {

std::string labelScene(int n) {
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < n; ++i)
    objects.push_back({{"name", "Etiqueta" + std::to_string(i)}, {"label", {{"text", "x"}}}});
  return nlohmann::json{{"scene", "Etiquetas"}, {"objects", objects}}.dump();
}

std::string animatorScene(int n) {
  nlohmann::json params = nlohmann::json::array();
  for (int i = 0; i < n; ++i)
    params.push_back({{"name", "P" + std::to_string(i)}, {"kind", i % 2 ? "bool" : "trigger"}});
  return nlohmann::json{
      {"scene", "Animador"},
      {"objects", {{{"name", "Animado"}, {"animator", {{"parameters", params}}}}}}}
      .dump();
}

void dump(benchmark::State& state, const std::string& scene) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("juegoquiz-bench-driver-" + std::to_string(::getpid()));
  {
    std::ostringstream out, err;
    driver::Driver d({scene, "bench.json", folder.string()}, {}, out, err);
    for (auto _ : state) {
      out.str("");
      std::istringstream in("dump\n");
      d.run(in, "bench");
      benchmark::DoNotOptimize(out.str().size());
    }
    state.SetComplexityN(state.range(0));
  }
  std::filesystem::remove_all(folder);
}

void BM_DriverDumpLabels(benchmark::State& state) {
  dump(state, labelScene(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DriverDumpLabels)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_DriverDumpAnimator(benchmark::State& state) {
  dump(state, animatorScene(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DriverDumpAnimator)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
