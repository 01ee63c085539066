// The save file's hot paths: encoding and decoding a typical record in memory, and a whole
// durable save against the floor that the system calls alone set (write, fsync, rename over
// the file, fsync of the folder). BM_Save runs the game's own code path; the gap between
// it and BM_SaveFloor is what the game adds to every save.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/platform/files/PosixFileSystem.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/Decodificador.h"

namespace {

using namespace juegoquiz;

// Half-way through the quiz: bands 0 and 1 answered, mostly right.
DatosAGuardar typicalRecord() {
  DatosAGuardar d = DatosAGuardar::nuevaPartida();
  for (std::size_t i = 0; i < 50; ++i) d.CorrectaIncorrecta[i] = i % 6 == 5 ? "in" : "co";
  d.EstrellasGanadas = 42;
  d.EstrellasPerdidas = 8;
  d.Banderas[0] = d.Banderas[5] = d.Banderas[6] = true;
  return d;
}

// A fresh folder for the file, removed at the end; TMPDIR chooses the device.
class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/juegoquiz-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempFolder() {
    ::unlink((path + "/datos.dat").c_str());
    ::unlink((path + "/datos.dat.tmp").c_str());
    ::rmdir(path.c_str());
  }
  std::string path;
};

void BM_Encode(benchmark::State& state) {
  const DatosAGuardar record = typicalRecord();
  for (auto _ : state) {
    Bytes bytes = codificar(record);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_Encode);

void BM_Decode(benchmark::State& state) {
  const Bytes bytes = codificar(typicalRecord());
  for (auto _ : state) {
    DatosAGuardar record = decodificar(bytes);
    benchmark::DoNotOptimize(&record);
  }
}
BENCHMARK(BM_Decode);

void BM_Save(benchmark::State& state) {
  TempFolder folder;
  const std::string path = folder.path + "/datos.dat";
  typicalRecord().copiarEn(registro());
  for (auto _ : state) CargarYGuardar::guardarEn(path, platform::posixFileSystem(), nullptr);
  reiniciarProceso();
}
BENCHMARK(BM_Save)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_SaveFloor(benchmark::State& state) {
  TempFolder folder;
  const std::string path = folder.path + "/datos.dat";
  const std::string temporary = path + ".tmp";
  const Bytes bytes = codificar(typicalRecord());
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
      state.SkipWithError("system call failed");
      break;
    }
    const int dir = ::open(folder.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) {
      state.SkipWithError("folder fsync failed");
      break;
    }
  }
}
BENCHMARK(BM_SaveFloor)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
