// The load: a fresh record when there is no file, all 136 members from a file that decodes,
// and nothing at all from one that does not.
#include <gtest/gtest.h>

#include <vector>

#include "game/persistence/CargarYGuardar.h"
#include "game/persistence/Codificador.h"
#include "game/persistence/Disposicion.h"
#include "game/persistence/Errores.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/SaveFixture.h"
#include "tests/persistence/TestLog.h"
#include "tests/persistence/TestStreams.h"
#include "tests/support/FakeFileSystem.h"

namespace juegoquiz {
namespace {

using prueba::kRuta;

class Loading : public prueba::SaveFixture {};

TEST_F(Loading, NoFileGivesAFreshRecordAndCreatesNoFile) {
  cargar();
  EXPECT_EQ(DatosAGuardar(registro()), DatosAGuardar::nuevaPartida());
  // A new game has its codes present, while a process that has not loaded has none, so this tells
  // the two apart.
  EXPECT_TRUE(registro().codigo(1).has_value());
  EXPECT_TRUE(fs.files.empty());
  // rfind from position 0 matches only at the start, so this is a prefix test. It also catches a
  // file made and removed again, which the empty map would not show.
  for (const auto& paso : fs.journal) EXPECT_EQ(paso.rfind("create", 0), std::string::npos) << paso;
  EXPECT_FALSE(CargarYGuardar::cargaPendiente());
}

TEST_F(Loading, AFileFillsAll136Members) {
  fs.files[kRuta] = codificar(prueba::variado());
  cargar();
  EXPECT_EQ(DatosAGuardar(registro()), prueba::variado());
  EXPECT_FALSE(CargarYGuardar::cargaPendiente());
}

TEST_F(Loading, ACodeOfAnotherTextIsKeptAndWrittenBack) {
  DatosAGuardar d = DatosAGuardar::nuevaPartida();
  // Codes are numbered from 1, so index 41 is codigo(42). The match is case-sensitive: "Co" does
  // not count as correct, yet it must not be turned into "co" on the way through.
  d.CorrectaIncorrecta[41] = "Co";
  fs.files[kRuta] = prueba::flujoSinReferencias(d);
  cargar();
  EXPECT_EQ(registro().codigo(42), std::optional<std::string>("Co"));
  EXPECT_FALSE(esCorrecta(registro().codigo(42)));
  guardar();
  EXPECT_EQ(fs.files.at(kRuta), codificar(d));
}

TEST_F(Loading, BrokenFilesFailAndLeaveTheRecordUntouched) {
  const Bytes valido = codificar(prueba::conSieteCorrecta());
  Bytes otraClase = valido;
  // The 1 steps over the name's length byte and the 15 over "CargarYGuardar+" (14 letters and the
  // plus sign), so the X lands on the D of DatosAGuardar.
  otraClase[disposicion::kNombreClase + 1 + 15] = 'X';  // CargarYGuardar+XatosAGuardar
  struct Caso {
    const char* nombre;
    Bytes bytes;
  };
  const Caso casos[] = {
      {"empty", {}},
      {"cut short", Bytes(valido.begin(), valido.begin() + 4500)},
      {"cut before the last byte", Bytes(valido.begin(), valido.end() - 1)},
      {"root of another class", otraClase},
      {"not a stream", {'h', 'o', 'l', 'a'}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    reiniciarProceso();
    // A record unlike the file's, so that even one member copied before the decoding failed would
    // show.
    prueba::todoCompleto().copiarEn(registro());
    fs.files[kRuta] = c.bytes;
    EXPECT_THROW(cargar(), ErrorDecodificacion);
    EXPECT_EQ(DatosAGuardar(registro()), prueba::todoCompleto());
    EXPECT_TRUE(CargarYGuardar::cargaPendiente());
    // The bytes could be read, so unlike a read fault this holds nothing back: the next save may
    // replace the file.
    EXPECT_FALSE(CargarYGuardar::guardadosRetenidos());
  }
}

TEST_F(Loading, EveryCutAndEveryChangedByteOfTheClassRecordLeavesTheRecordUntouched) {
  const Bytes valido = codificar(prueba::conSieteCorrecta());
  std::vector<Bytes> rotos;
  for (std::size_t largo = 0; largo < valido.size(); ++largo)
    rotos.emplace_back(valido.begin(), valido.begin() + static_cast<std::ptrdiff_t>(largo));
  // Flips each byte before the values, apart from two ranges that may hold anything. The
  // comparison with kNombreBiblioteca is strict, so the byte at that offset is flipped too.
  for (std::size_t p = 0; p < disposicion::kValores; ++p) {
    // The header id and the library name are free.
    if ((p >= disposicion::kIdRaiz + 4 && p < disposicion::kVersion) ||
        (p > disposicion::kNombreBiblioteca && p < disposicion::kClase))
      continue;
    rotos.push_back(valido);
    rotos.back()[p] ^= 0xFF;
  }
  const DatosAGuardar enMemoria = prueba::todoCompleto();
  for (std::size_t i = 0; i < rotos.size(); ++i) {
    reiniciarProceso();
    enMemoria.copiarEn(registro());
    fs.files[kRuta] = rotos[i];
    // For i below valido.size() the number printed is the length of the cut; from there on it
    // counts changed bytes, with the free ranges left out.
    ASSERT_THROW(cargar(), ErrorDecodificacion) << "broken file " << i;
    ASSERT_EQ(DatosAGuardar(registro()), enMemoria) << "broken file " << i;
    ASSERT_TRUE(CargarYGuardar::cargaPendiente());
  }
}

TEST_F(Loading, ABadFileMeansANewGameWhoseFirstSaveReplacesIt) {
  fs.files[kRuta] = {0x00, 0x01};
  EXPECT_THROW(cargar(), host::Failure);
  // The record keeps its process-start values: codes absent, not empty.
  EXPECT_EQ(DatosAGuardar(registro()), DatosAGuardar());
  registro().EstrellasGanadas = 1;
  registro().codigo(3) = "co";
  guardar();
  EXPECT_EQ(fs.files.at(kRuta), codificar(DatosAGuardar(registro())));

  const DatosAGuardar guardado(registro());
  reiniciarProceso();
  cargar();
  EXPECT_EQ(DatosAGuardar(registro()), guardado);
  // Absent has to survive the file as absent, not come back as an empty text.
  EXPECT_FALSE(registro().codigo(4).has_value());
}

TEST_F(Loading, AFailedLoadIsTriedAgainAndThenReadsWhatTheSaveWrote) {
  fs.files[kRuta] = {};
  EXPECT_THROW(cargar(), host::Failure);
  EXPECT_TRUE(CargarYGuardar::cargaPendiente());
  registro().EstrellasPerdidas = 4;
  guardar();
  registro().EstrellasPerdidas = 9;  // not saved
  cargar();
  EXPECT_EQ(registro().EstrellasPerdidas, 4);
  EXPECT_FALSE(CargarYGuardar::cargaPendiente());
}

TEST_F(Loading, SaveThenLoadInANewProcessGivesBackEveryMember) {
  prueba::variado().copiarEn(registro());
  guardar();
  reiniciarProceso();
  // Proves memory is blank, so what the load gives can only come from the file.
  EXPECT_EQ(DatosAGuardar(registro()), DatosAGuardar());
  cargar();
  EXPECT_EQ(DatosAGuardar(registro()), prueba::variado());
}

TEST_F(Loading, RestartingTheProcessResetsTheClassLevelState) {
  cargar();
  guardar();
  // Both values must have moved off their start values first, or the checks after the reset would
  // prove nothing.
  ASSERT_FALSE(CargarYGuardar::cargaPendiente());
  ASSERT_EQ(CargarYGuardar::guardadosCompletados(), 1);
  reiniciarProceso();
  EXPECT_TRUE(CargarYGuardar::cargaPendiente());
  EXPECT_EQ(CargarYGuardar::guardadosCompletados(), 0);
  EXPECT_FALSE(CargarYGuardar::guardadosRetenidos());
  EXPECT_FALSE(registro().codigo(1).has_value());
}

}  // namespace
}  // namespace juegoquiz
