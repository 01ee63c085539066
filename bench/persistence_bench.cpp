// The save file's hot paths: encoding and decoding a typical record in memory, and a whole
// durable save against the floor that the system calls alone set (write, fsync, rename over
// the file, fsync of the folder). BM_Guardar runs the game's own code path; the gap between
// it and BM_SaveFloor is what the game adds to every save.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/platform/PosixFileSystem.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/Decodificador.h"

namespace {

using namespace juegoquiz;

// Half-way through the quiz: bands 0 and 1 answered, mostly right.
DatosAGuardar partidaTipica() {
  DatosAGuardar d = DatosAGuardar::nuevaPartida();
  for (std::size_t i = 0; i < 50; ++i) d.CorrectaIncorrecta[i] = i % 6 == 5 ? "in" : "co";
  d.EstrellasGanadas = 42;
  d.EstrellasPerdidas = 8;
  d.Banderas[0] = d.Banderas[5] = d.Banderas[6] = true;
  return d;
}

// A fresh folder for the file, removed at the end; TMPDIR chooses the device.
class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    const char* base = std::getenv("TMPDIR");
    std::string plantilla = std::string(base && *base ? base : "/tmp") + "/juegoquiz-bench-XXXXXX";
    if (!::mkdtemp(plantilla.data())) throw std::runtime_error("mkdtemp failed");
    ruta = plantilla;
  }
  ~CarpetaTemporal() {
    ::unlink((ruta + "/datos.dat").c_str());
    ::unlink((ruta + "/datos.dat.tmp").c_str());
    ::rmdir(ruta.c_str());
  }
  std::string ruta;
};

void BM_Encode(benchmark::State& state) {
  const DatosAGuardar datos = partidaTipica();
  for (auto _ : state) {
    Bytes bytes = codificar(datos);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
  const Bytes bytes = codificar(partidaTipica());
  for (auto _ : state) {
    DatosAGuardar datos = decodificar(bytes);
    benchmark::DoNotOptimize(&datos);
  }
}
BENCHMARK(BM_Decode);

void BM_Guardar(benchmark::State& state) {
  CarpetaTemporal carpeta;
  const std::string ruta = carpeta.ruta + "/datos.dat";
  partidaTipica().copiarEn(registro());
  for (auto _ : state) CargarYGuardar::guardarEn(ruta, platform::posixFileSystem(), nullptr);
  reiniciarProceso();
}
BENCHMARK(BM_Guardar)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveFloor(benchmark::State& state) {
  CarpetaTemporal carpeta;
  const std::string ruta = carpeta.ruta + "/datos.dat";
  const std::string temporal = ruta + ".tmp";
  const Bytes bytes = codificar(partidaTipica());
  for (auto _ : state) {
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporal.c_str(), ruta.c_str()) != 0) {
      state.SkipWithError("system call failed");
      break;
    }
    const int dir = ::open(carpeta.ruta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) {
      state.SkipWithError("folder fsync failed");
      break;
    }
  }
}
BENCHMARK(BM_SaveFloor)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
