// Streams the game's writer never makes but that are well formed and carry the save record:
// what existing files may hold, and what the decoder's policy lets in (docs/save-file.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "game/persistence/Codificador.h"
#include "game/persistence/Decodificador.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/TestStreams.h"

namespace juegoquiz {
namespace {

using prueba::Flujo;
using prueba::miembrosDelJuego;

TEST(AcceptedStreams, SameTextInSeveralStringRecords) {
  const DatosAGuardar d = prueba::conSieteCorrecta();
  EXPECT_EQ(decodificar(prueba::flujoSinReferencias(d)), d);
}

TEST(AcceptedStreams, AnyNonzeroFlagByteIsTrue) {
  for (const std::uint8_t verdadero :
       {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
    SCOPED_TRACE(int{verdadero});
    const auto m = miembrosDelJuego();
    DatosAGuardar d = DatosAGuardar::nuevaPartida();
    d.Banderas = {true, false, true, false, false, false, false, false, true};
    Flujo f;
    f.cabecera().biblioteca().clase(m).valoresSinReferencias(m, d, verdadero).fin();
    EXPECT_EQ(decodificar(f.bytes), d);
  }
}

TEST(AcceptedStreams, MembersInAnyOrderMatchByName) {
  std::mt19937 azar(7);
  const DatosAGuardar d = prueba::variado();
  for (int vuelta = 0; vuelta < 5; ++vuelta) {
    auto m = miembrosDelJuego();
    std::shuffle(m.begin(), m.end(), azar);
    Flujo f;
    f.cabecera().biblioteca().clase(m).valoresSinReferencias(m, d).fin();
    EXPECT_EQ(decodificar(f.bytes), d);
  }
  auto alReves = miembrosDelJuego();
  std::reverse(alReves.begin(), alReves.end());
  Flujo f;
  f.cabecera().biblioteca().clase(alReves).valoresSinReferencias(alReves, d).fin();
  EXPECT_EQ(decodificar(f.bytes), d);
}

TEST(AcceptedStreams, OtherLibraryNamesAndIds) {
  struct Caso {
    const char* nombre;
    std::int32_t id;
    std::string biblioteca;
  };
  const Caso casos[] = {
      {"another version", 2,
       "Assembly-CSharp, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null"},
      {"another module", 2, "Juego"},
      {"an empty name", 2, ""},
      {"another id", 9, "Assembly-CSharp"},
  };
  const DatosAGuardar d = prueba::conSieteCorrecta();
  const auto m = miembrosDelJuego();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Flujo f;
    f.cabecera().biblioteca(c.id, c.biblioteca).clase(m, 1, nrbf::kNombreClase, c.id);
    f.valoresSinReferencias(m, d).fin();
    EXPECT_EQ(decodificar(f.bytes), d);
  }
}

TEST(AcceptedStreams, SeveralLibrariesBeforeTheRecord) {
  const auto m = miembrosDelJuego();
  const DatosAGuardar d = prueba::todoCompleto();
  Flujo f;
  f.cabecera();
  for (int id = 6; id < 21; ++id) f.biblioteca(id, "Otra");  // sixteen in all
  f.biblioteca(5).clase(m, 1, nrbf::kNombreClase, 5);
  f.valoresSinReferencias(m, d).fin();
  EXPECT_EQ(decodificar(f.bytes), d);
}

TEST(AcceptedStreams, OtherRootIdsAndIgnoredHeaderId) {
  const auto m = miembrosDelJuego();
  const DatosAGuardar d = DatosAGuardar::nuevaPartida();
  Flujo f;
  f.u8(0).i32(500).i32(12345).i32(1).i32(0);
  f.biblioteca().clase(m, 500).valoresSinReferencias(m, d).fin();
  EXPECT_EQ(decodificar(f.bytes), d);
}

TEST(AcceptedStreams, ReferenceToAnyEarlierStringAndAnyIds) {
  Flujo f;
  f.cabecera().biblioteca().clase(miembrosDelJuego()).i32(3).i32(4);
  f.texto(1000, "co").texto(2, "in").texto(77, "");  // id 2 is the library's: another table
  f.referencia(1000).referencia(2).referencia(77).referencia(1000);
  for (int i = 7; i < 124; ++i) f.nulo();
  f.texto(5, "co");  // the same text again, under another id
  for (int i = 0; i < 9; ++i) f.u8(0);
  f.fin();
  DatosAGuardar esperado;
  esperado.EstrellasGanadas = 3;
  esperado.EstrellasPerdidas = 4;
  const char* primeros[] = {"co", "in", "", "co", "in", "", "co"};
  for (std::size_t i = 0; i < 7; ++i) esperado.CorrectaIncorrecta[i] = primeros[i];
  esperado.CorrectaIncorrecta[124] = "co";
  EXPECT_EQ(decodificar(f.bytes), esperado);
}

TEST(AcceptedStreams, OverlongLengthPrefixes) {
  // Readers of the format take a length in more bytes than it needs; so do we.
  Flujo f;
  f.cabecera().biblioteca().clase(miembrosDelJuego()).i32(0).i32(0);
  f.u8(0x06).i32(3).u8(0x82).u8(0x00).u8('c').u8('o');
  for (int i = 1; i < 125; ++i) f.referencia(3);
  for (int i = 0; i < 9; ++i) f.u8(0);
  f.fin();
  const DatosAGuardar d = decodificar(f.bytes);
  for (const auto& c : d.CorrectaIncorrecta) EXPECT_EQ(c, std::optional<std::string>("co"));
}

}  // namespace
}  // namespace juegoquiz
