// What is written is what loads: the encoder refuses a record the decoder would refuse (more
// code text than a record may hold, a code that is not UTF-8) instead of writing a file the
// game then starts over from, and the decoder's bound on code text keeps a small file from
// growing into a huge record.
#include <gtest/gtest.h>

#include <functional>

#include "game/persistence/Codificador.h"
#include "game/persistence/Decodificador.h"
#include "game/persistence/Errores.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/TestStreams.h"

namespace juegoquiz {
namespace {

TEST(ReadableEncoding, IsTheSameStreamForEveryRecordThatLoads) {
  for (const DatosAGuardar& d : {DatosAGuardar::nuevaPartida(), prueba::conSieteCorrecta(),
                                 prueba::todoCompleto(), prueba::variado(), DatosAGuardar()}) {
    EXPECT_EQ(codificarLegible(d), codificar(d));
  }
}

TEST(ReadableEncoding, RefusesWhatTheDecoderWouldRefuse) {
  struct Caso {
    const char* nombre;
    std::function<void(DatosAGuardar&)> cambiar;
    const char* motivo;
  };
  const Caso casos[] = {
      {"a code of 17 MB",
       [](DatosAGuardar& d) { d.CorrectaIncorrecta[6] = std::string(17'000'000, 'x'); },
       "bytes of text, more than the"},
      {"codes that add up beyond the bound",
       [](DatosAGuardar& d) {
         d.CorrectaIncorrecta[0] = std::string(kTextoMaximoCodigos / 2 + 1, 'a');
         d.CorrectaIncorrecta[1] = std::string(kTextoMaximoCodigos / 2 + 1, 'b');
       },
       "bytes of text, more than the"},
      {"one text many times over",
       [](DatosAGuardar& d) { d.CorrectaIncorrecta.fill(std::string(200'000, 'r')); },
       "bytes of text, more than the"},
      {"a byte that is never UTF-8", [](DatosAGuardar& d) { d.CorrectaIncorrecta[4] = "co\xff"; },
       "Pregunta5CorrectaIncorrecta is not UTF-8 text"},
      {"a surrogate", [](DatosAGuardar& d) { d.CorrectaIncorrecta[124] = "\xed\xa0\x80"; },
       "Pregunta125CorrectaIncorrecta is not UTF-8 text"},
      {"an overlong NUL", [](DatosAGuardar& d) { d.CorrectaIncorrecta[0] = "\xc0\x80"; },
       "Pregunta1CorrectaIncorrecta is not UTF-8 text"},
      {"a cut sequence", [](DatosAGuardar& d) { d.CorrectaIncorrecta[0] = "\xc3"; },
       "Pregunta1CorrectaIncorrecta is not UTF-8 text"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    DatosAGuardar d = prueba::conSieteCorrecta();
    c.cambiar(d);
    try {
      codificarLegible(d);
      ADD_FAILURE() << "encoded";
    } catch (const ErrorCodificacion& e) {
      EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
    }
  }
}

TEST(ReadableEncoding, AtTheBoundItStillFitsAFileAndLoadsBack) {
  // The most record the bound allows, spread so that every code costs its most: distinct
  // texts, each a string record of its own with a long length prefix.
  DatosAGuardar d;
  std::size_t quedan = kTextoMaximoCodigos;
  for (std::size_t i = 0; i < d.CorrectaIncorrecta.size(); ++i) {
    const std::size_t largo = i + 1 == d.CorrectaIncorrecta.size() ? quedan : quedan / 125;
    d.CorrectaIncorrecta[i] = std::string(largo, static_cast<char>('A' + i % 50));
    quedan -= largo;
  }
  const Bytes bytes = codificarLegible(d);
  EXPECT_LE(bytes.size(), kTamanoMaximoGuardado);
  EXPECT_EQ(decodificar(bytes), d);

  d.CorrectaIncorrecta[0]->push_back('+');
  EXPECT_THROW(codificarLegible(d), ErrorCodificacion);
}

// The decoder's side of the same bound, on files the game never writes.
Bytes unTextoRepetido(std::size_t largo, int veces) {
  prueba::Flujo f;
  f.bytes.assign(prefijoCanonico().begin(), prefijoCanonico().end());
  f.i32(0).i32(0).texto(3, std::string(largo, 'r'));
  for (int n = 2; n <= kPreguntas; ++n) {
    if (n <= veces) {
      f.referencia(3);
    } else {
      f.nulo();
    }
  }
  for (std::size_t i = 0; i < kLogros.size(); ++i) f.u8(0);
  return f.fin().bytes;
}

TEST(CodeTextBound, AFileWhoseReferencesMakeAHugeRecordIsRefused) {
  // 1 MiB of file, 125 MiB of record.
  const Bytes archivo = unTextoRepetido(1 << 20, kPreguntas);
  ASSERT_LT(archivo.size(), kTamanoMaximoGuardado);
  try {
    decodificar(archivo);
    FAIL() << "loaded";
  } catch (const ErrorDecodificacion& e) {
    EXPECT_NE(std::string(e.what()).find("bytes of text, more than a save record may"),
              std::string::npos)
        << e.what();
  }
  // The same file with the text fewer times over is within the bound.
  EXPECT_NO_THROW(decodificar(unTextoRepetido(1 << 20, 15)));
}

TEST(CodeTextBound, TheBoundIsExact) {
  EXPECT_NO_THROW(decodificar(unTextoRepetido(kTextoMaximoCodigos, 1)));
  EXPECT_THROW(decodificar(unTextoRepetido(kTextoMaximoCodigos + 1, 1)), ErrorDecodificacion);
}

}  // namespace
}  // namespace juegoquiz
