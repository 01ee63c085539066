// fuzz_seeds DIR: writes the fuzzer's seed corpus into DIR. Besides files as the game
// writes them, it writes streams that miss the decoder's shortcut for the game's own class
// record (members in another order, another library, one string record per code), so the
// fuzzer starts from both ways through the decoder.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "app/common/ExitCodes.h"
#include "game/persistence/Codificador.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/TestStreams.h"

int main(int argc, char** argv) {
  using namespace juegoquiz;
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds DIR\n";
    return app::kExitUsage;
  }
  const std::string folder = argv[1];
  int written = 0;
  const auto write = [&](const Bytes& bytes) {
    std::ofstream f(folder + "/seed" + std::to_string(written++) + ".dat", std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  };

  DatosAGuardar shortened = prueba::variado();
  for (auto& c : shortened.CorrectaIncorrecta)
    if (c && c->size() > 200) c = c->substr(0, 130);  // long enough for a two-byte length
  const DatosAGuardar records[] = {DatosAGuardar::nuevaPartida(), prueba::conSieteCorrecta(),
                                   prueba::todoCompleto(), DatosAGuardar(), shortened};
  for (const auto& d : records) write(codificar(d));

  write(prueba::flujoSinReferencias(prueba::conSieteCorrecta()));
  auto members = prueba::miembrosDelJuego();
  std::shuffle(members.begin(), members.end(), std::mt19937(1));
  prueba::Flujo shuffled;
  shuffled.cabecera().biblioteca(5, "Otra").clase(members, 1, nrbf::kNombreClase, 5);
  shuffled.valoresSinReferencias(members, shortened).fin();
  write(shuffled.bytes);
  return app::kExitOk;
}
