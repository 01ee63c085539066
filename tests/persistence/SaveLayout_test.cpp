// The encoder against the layout of datos.dat: the sizes and offsets every file on a device
// has, the fixed part before the values, and the values of the records the layout describes.
#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "game/persistence/Codificador.h"
#include "game/persistence/Disposicion.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/TestStreams.h"

namespace juegoquiz {
namespace {

using prueba::Flujo;

namespace d = disposicion;
// Encodes known records and compares the bytes with literal offsets, sizes and hand-built streams.
// The first tests pin the layout's constants to numbers, which lets the later ones find fields
// through those constants. The fixed part before the values is checked field by field and then
// against a class record built with Flujo; the value tests cut that part off with desde and
// compare only what follows. A changed member name, library name or object id therefore shows up
// here as a shifted or different byte.
constexpr std::size_t kInicioValores = d::kValores;

// Reads four bytes, lowest first: 02 00 00 00 gives 2. Each byte is widened to unsigned before the
// shift, since a promoted signed int could overflow at 24 bits. The caller must leave four bytes
// from p on, as nothing checks the end.
std::int32_t enteroEn(const Bytes& b, std::size_t p) {
  return static_cast<std::int32_t>(std::uint32_t{b[p]} | std::uint32_t{b[p + 1]} << 8 |
                                   std::uint32_t{b[p + 2]} << 16 | std::uint32_t{b[p + 3]} << 24);
}

// Copies the bytes from p to the end; p must not exceed the size.
Bytes desde(const Bytes& b, std::size_t p) {
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(p), b.end());
}

TEST(SaveLayout, LibraryNameIsTheOneOnDevices) {
  // Every offset below counts with this 70-byte name.
  EXPECT_EQ(nrbf::kNombreBiblioteca,
            "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
}

// The layout's offsets, worked out from the names, are those of the files on devices; every
// other test names them through the layout.
TEST(SaveLayout, OffsetsAreTheOnesOnDevices) {
  // Each offset is the previous one plus the size of its field. The library name starts at 22 with
  // a length byte and 70 characters, so the class record starts at 22 + 1 + 70 = 93.
  EXPECT_EQ(d::kIdRaiz, 1u);
  EXPECT_EQ(d::kVersion, 9u);
  EXPECT_EQ(d::kBiblioteca, 17u);
  EXPECT_EQ(d::kNombreBiblioteca, 22u);
  EXPECT_EQ(d::kClase, 93u);
  EXPECT_EQ(d::kIdClase, 94u);
  EXPECT_EQ(d::kNombreClase, 98u);
  EXPECT_EQ(d::kCuentaMiembros, 127u);
  EXPECT_EQ(d::kNombresMiembros, 131u);
  // 131 + 3901 bytes of member names; then come 136 kind bytes, 11 primitive types and a 4-byte
  // library id, which brings the values to 4183.
  EXPECT_EQ(d::kTiposMiembros, 4032u);
  EXPECT_EQ(d::kTiposPrimitivos, 4168u);
  EXPECT_EQ(d::kBibliotecaDeLaClase, 4179u);
  EXPECT_EQ(d::kValores, 4183u);
  // The two 4-byte counters stand between the start of the values and the first code.
  EXPECT_EQ(d::kPrimerCodigo, 4191u);
  EXPECT_EQ(prefijoCanonico().size(), d::kValores);
}

TEST(SaveLayout, StringLengthsTakeAsManyPrefixBytesAsTheFormatSays) {
  // The result counts prefix and text together. A prefix byte carries 7 bits of the length, so 127
  // needs one byte, 128 two and 16384 three.
  EXPECT_EQ(d::largoTexto(0), 1u);
  EXPECT_EQ(d::largoTexto(127), 128u);
  EXPECT_EQ(d::largoTexto(128), 130u);
  EXPECT_EQ(d::largoTexto(16383), 16385u);
  EXPECT_EQ(d::largoTexto(16384), 16387u);
  EXPECT_EQ(d::largoTexto(std::size_t{1} << 28), (std::size_t{1} << 28) + 5);
}

TEST(SaveLayout, FileSizes) {
  struct Caso {
    const char* nombre;
    DatosAGuardar datos;
    std::size_t bytes;
  };
  DatosAGuardar ausentes;
  // Every size starts from the 4191 bytes before the codes and ends with 9 flags and a final byte.
  // Fresh: 4191 + 6 for the first empty text + 124 references of 5 + 10 = 4827. Absent codes take
  // one byte each: 4191 + 125 + 10 = 4326.
  const Caso casos[] = {
      {"fresh record", DatosAGuardar::nuevaPartida(), 4827},
      {"after 7co", prueba::conSieteCorrecta(), 4830},
      {"all right, all achievements", prueba::todoCompleto(), 4829},
      {"all codes absent", ausentes, 4326},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(codificar(c.datos).size(), c.bytes);
  }
}

TEST(SaveLayout, FixedPartAtItsOffsets) {
  const Bytes b = codificar(DatosAGuardar::nuevaPartida());
  ASSERT_GT(b.size(), kInicioValores);
  const Bytes cabecera = {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 17), cabecera);
  EXPECT_EQ(b[d::kBiblioteca], 0x0C);
  EXPECT_EQ(enteroEn(b, d::kBiblioteca + 1), 2);
  EXPECT_EQ(b[d::kNombreBiblioteca], 70);
  // The + 1 steps over the length byte checked just above; a name of 128 bytes or more would need
  // a longer prefix and move all that follows.
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&b[d::kNombreBiblioteca + 1]), 70),
            nrbf::kNombreBiblioteca);
  EXPECT_EQ(b[d::kClase], 0x05);
  EXPECT_EQ(enteroEn(b, d::kIdClase), 1);
  EXPECT_EQ(b[d::kNombreClase], 28);
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&b[d::kNombreClase + 1]), 28),
            "CargarYGuardar+DatosAGuardar");
  EXPECT_EQ(enteroEn(b, d::kCuentaMiembros), 136);
  EXPECT_EQ(b[d::kNombresMiembros], 16);
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(&b[d::kNombresMiembros + 1]), 16),
            "EstrellasGanadas");
  // Member kinds: the two counters and nine flags are primitives, the codes strings.
  for (std::size_t p = 0; p < 136; ++p) {
    // p counts from 0: 0 and 1 are the counters, 2 to 126 the 125 codes, 127 to 135 the flags.
    const bool codigo = p >= 2 && p < 127;
    EXPECT_EQ(b[d::kTiposMiembros + p], codigo ? 1 : 0) << "member " << p + 1;
  }
  // Only primitive members have an entry here, in member order, so the codes between counters and
  // flags leave no gap: 2 + 9 = 11 bytes.
  const Bytes primitivos = {0x08, 0x08, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(Bytes(b.begin() + d::kTiposPrimitivos, b.begin() + d::kBibliotecaDeLaClase),
            primitivos);
  EXPECT_EQ(enteroEn(b, d::kBibliotecaDeLaClase), 2);
}

TEST(SaveLayout, FixedPartIsTheHandBuiltClassRecord) {
  Flujo f;
  f.cabecera().biblioteca().clase(prueba::miembrosDelJuego());
  ASSERT_EQ(f.bytes.size(), kInicioValores);
  // A full record must give the same fixed part as a fresh one, because no value reaches into it.
  const Bytes b = codificar(prueba::todoCompleto());
  EXPECT_EQ(Bytes(b.begin(), b.begin() + kInicioValores), f.bytes);
  EXPECT_EQ(Bytes(prefijoCanonico().begin(), prefijoCanonico().end()), f.bytes);
}

TEST(SaveLayout, FreshRecordValues) {
  Flujo f;
  // Ids 1 and 2 belong to the class and the library, so the first text gets 3. The other 124 codes
  // hold the same text and only refer back to it.
  f.i32(0).i32(0).texto(3, "");
  for (int i = 0; i < 124; ++i) f.referencia(3);
  for (int i = 0; i < 9; ++i) f.u8(0);
  f.fin();
  EXPECT_EQ(desde(codificar(DatosAGuardar::nuevaPartida()), kInicioValores), f.bytes);
}

TEST(SaveLayout, ValuesAfterSevenRight) {
  Flujo f;
  f.i32(1).i32(0).texto(3, "");
  // Questions 2 to 6 refer to the empty text, question 7 introduces "co" under the next id, 4, and
  // questions 8 to 125 go back to 3.
  for (int i = 0; i < 5; ++i) f.referencia(3);
  f.texto(4, "co");
  for (int i = 0; i < 118; ++i) f.referencia(3);
  for (int i = 0; i < 9; ++i) f.u8(0);
  f.fin();
  EXPECT_EQ(desde(codificar(prueba::conSieteCorrecta()), kInicioValores), f.bytes);
}

TEST(SaveLayout, AllRightEndsWithNineTrueFlags) {
  const Bytes b = codificar(prueba::todoCompleto());
  const Bytes contadores = {0x7D, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Bytes(b.begin() + kInicioValores, b.begin() + kInicioValores + 8), contadores);
  // The nine flags are followed by the byte that ends the stream, hence the last 10 bytes.
  const Bytes final = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0x0B};
  EXPECT_EQ(Bytes(b.end() - 10, b.end()), final);
}

TEST(SaveLayout, AbsentCodesAreSingleNullBytes) {
  DatosAGuardar d;
  d.EstrellasPerdidas = -2;
  Flujo f;
  f.i32(0).i32(-2);
  for (int i = 0; i < 125; ++i) f.nulo();
  for (int i = 0; i < 9; ++i) f.u8(0);
  f.fin();
  EXPECT_EQ(desde(codificar(d), kInicioValores), f.bytes);
}

TEST(SaveLayout, LongCodesTakeLongerLengthPrefixes) {
  struct Caso {
    std::size_t largo;
    Bytes prefijo;
  };
  const Caso casos[] = {
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {300, {0xAC, 0x02}},
      {16384, {0x80, 0x80, 0x01}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.largo);
    DatosAGuardar d;
    d.CorrectaIncorrecta[0] = std::string(c.largo, 'z');
    const Bytes b = codificar(d);
    const std::size_t registro = kInicioValores + 8;
    EXPECT_EQ(b[registro], 0x06);
    EXPECT_EQ(enteroEn(b, registro + 1), 3);
    EXPECT_EQ(Bytes(b.begin() + static_cast<std::ptrdiff_t>(registro + 5),
                    b.begin() + static_cast<std::ptrdiff_t>(registro + 5 + c.prefijo.size())),
              c.prefijo);
    // Starts from the all-absent file: one null byte goes, and a kind byte, a 4-byte id, the
    // prefix and the text come in. For 127 characters that is 4326 - 1 + 5 + 1 + 127 = 4458.
    EXPECT_EQ(b.size(), 4326 - 1 + 5 + c.prefijo.size() + c.largo);
  }
}

TEST(SaveLayout, TextGoesOutAsItsBytes) {
  DatosAGuardar d;
  d.CorrectaIncorrecta[0] = "ñandú";  // 7 bytes of UTF-8
  Flujo f;
  f.i32(0).i32(0).texto(3, "ñandú");
  for (int i = 0; i < 124; ++i) f.nulo();
  // The length counts bytes, not letters. It sits after 8 bytes of counters, the kind byte and the
  // 4-byte id.
  EXPECT_EQ(f.bytes[13], 7);
  const Bytes b = codificar(d);
  EXPECT_EQ(Bytes(b.begin() + kInicioValores, b.end() - 10), f.bytes);
}

TEST(SaveLayout, EncodingIntoAKeptBufferReplacesItsContent) {
  // The first content is far longer, with a 20000-byte text in it, so bytes left over from it
  // would show.
  Bytes buffer = codificar(prueba::variado());
  codificarEn(prueba::conSieteCorrecta(), buffer);
  EXPECT_EQ(buffer, codificar(prueba::conSieteCorrecta()));
}

}  // namespace
}  // namespace juegoquiz
