// Whatever the encoder writes, the decoder gives back exactly, absent codes included; and a
// record read from a file is written back as the same bytes.
#include <gtest/gtest.h>

#include "game/persistence/Codificador.h"
#include "game/persistence/Decodificador.h"
#include "tests/persistence/SampleRecords.h"

namespace juegoquiz {
namespace {

TEST(RoundTrip, EveryMemberComesBack) {
  struct Caso {
    const char* nombre;
    DatosAGuardar datos;
  };
  DatosAGuardar ausentes;
  DatosAGuardar unaBandera;
  unaBandera.Banderas[8] = true;
  DatosAGuardar todosDistintos;
  for (std::size_t i = 0; i < todosDistintos.CorrectaIncorrecta.size(); ++i)
    todosDistintos.CorrectaIncorrecta[i] = std::to_string(i);
  const Caso casos[] = {
      {"fresh record", DatosAGuardar::nuevaPartida()},
      {"after 7co", prueba::conSieteCorrecta()},
      {"all right", prueba::todoCompleto()},
      {"all absent", ausentes},
      {"only the last flag", unaBandera},
      {"125 different texts", todosDistintos},
      {"absent, empty, non-ASCII, long codes, extreme counters", prueba::variado()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const Bytes bytes = codificar(c.datos);
    const DatosAGuardar leido = decodificar(bytes);
    EXPECT_EQ(leido, c.datos);
    EXPECT_EQ(codificar(leido), bytes);
  }
}

}  // namespace
}  // namespace juegoquiz
