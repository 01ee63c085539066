// fuzz_seeds DIR: writes the fuzzer's seed corpus into DIR. Besides files as the game
// writes them, it writes streams that miss the decoder's shortcut for the game's own class
// record (members in another order, another library, one string record per code), so the
// fuzzer starts from both ways through the decoder.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "game/persistence/Codificador.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/TestStreams.h"

int main(int argc, char** argv) {
  using namespace juegoquiz;
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds DIR\n";
    return 2;
  }
  const std::string carpeta = argv[1];
  int escritos = 0;
  const auto escribir = [&](const Bytes& bytes) {
    std::ofstream f(carpeta + "/semilla" + std::to_string(escritos++) + ".dat", std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  };

  DatosAGuardar corto = prueba::variado();
  for (auto& c : corto.CorrectaIncorrecta)
    if (c && c->size() > 200) c = c->substr(0, 130);  // long enough for a two-byte length
  const DatosAGuardar registros[] = {DatosAGuardar::nuevaPartida(), prueba::conSieteCorrecta(),
                                     prueba::todoCompleto(), DatosAGuardar(), corto};
  for (const auto& d : registros) escribir(codificar(d));

  escribir(prueba::flujoSinReferencias(prueba::conSieteCorrecta()));
  auto miembros = prueba::miembrosDelJuego();
  std::shuffle(miembros.begin(), miembros.end(), std::mt19937(1));
  prueba::Flujo barajado;
  barajado.cabecera().biblioteca(5, "Otra").clase(miembros, 1, nrbf::kNombreClase, 5);
  barajado.valoresSinReferencias(miembros, corto).fin();
  escribir(barajado.bytes);
  return 0;
}
