// Files written by mono's BinaryFormatter (interop/Interop.cs, the edge cases of its `write`
// mode), kept here so that the encoder is held to an independent writer even where mono is
// not installed: the game must write these records as exactly these bytes and read them back.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/persistence/Codificador.h"
#include "game/persistence/Decodificador.h"
#include "tests/persistence/SampleRecords.h"

namespace juegoquiz {
namespace {

Bytes archivoDeMono(const std::string& nombre) {
  std::ifstream f(std::string(JUEGOQUIZ_TEST_DATA) + "/persistence/mono/" + nombre,
                  std::ios::binary);
  EXPECT_TRUE(f) << nombre;
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

DatosAGuardar ejemploDeIds() {
  DatosAGuardar d;
  d.EstrellasGanadas = 2;
  d.EstrellasPerdidas = 1;
  const char* primeros[] = {"co", "in", "co", "", ""};
  for (std::size_t i = 0; i < std::size(primeros); ++i) d.CorrectaIncorrecta[i] = primeros[i];
  return d;
}

DatosAGuardar textosDistintos() {
  DatosAGuardar d;
  d.EstrellasGanadas = -1;
  d.EstrellasPerdidas = 7;
  for (std::size_t i = 0; i < d.CorrectaIncorrecta.size(); ++i)
    d.CorrectaIncorrecta[i] = std::to_string(i);
  d.Banderas.fill(true);
  return d;
}

TEST(MonoFiles, EncoderWritesTheSameBytesAndDecoderReadsThem) {
  struct Caso {
    const char* archivo;
    DatosAGuardar datos;
  };
  const Caso casos[] = {
      {"new_game.dat", DatosAGuardar::nuevaPartida()},
      {"seven_right.dat", prueba::conSieteCorrecta()},
      {"all_set.dat", prueba::todoCompleto()},
      {"all_absent.dat", DatosAGuardar()},
      {"id_example.dat", ejemploDeIds()},
      {"distinct_texts.dat", textosDistintos()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.archivo);
    const Bytes deMono = archivoDeMono(c.archivo);
    EXPECT_EQ(codificar(c.datos), deMono);
    EXPECT_EQ(decodificar(deMono), c.datos);
  }
}

}  // namespace
}  // namespace juegoquiz
