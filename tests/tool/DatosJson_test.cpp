// The JSON form of the save record that juegoquiz-save reads and prints: the same 136 members
// in the same order, and a strict reading, since a record made from it replaces a player's
// file.
#include <gtest/gtest.h>

#include "app/save/DatosJson.h"
#include "tests/persistence/Registros.h"

namespace juegoquiz {
namespace {

// Checks the conversion between DatosAGuardar and JSON in both directions: datosAJson writes a
// record, leerJsonDeRegistro parses text, and datosDesdeJson turns the parsed value into a record.
// Refusals are expected as ErrorJson from either reading step and are told apart by a part of the
// message. Several tests start from a complete record and spoil it, so that nothing else can cause
// the error.
TEST(RecordJson, MembersInFileOrderWithAbsentAsNull) {
  DatosAGuardar d = DatosAGuardar::nuevaPartida();
  d.CorrectaIncorrecta[1].reset();
  // auto keeps the type that preserves insertion order; nlohmann::json sorts its keys and would
  // put DificultadFanaticoDesbloqueada before EstrellasGanadas.
  const auto json = datosAJson(d);
  ASSERT_EQ(json.size(), 136u);
  auto it = json.begin();
  EXPECT_EQ(it.key(), "EstrellasGanadas");
  ++it;
  EXPECT_EQ(it.key(), "EstrellasPerdidas");
  ++it;
  EXPECT_EQ(it.key(), "Pregunta1CorrectaIncorrecta");
  EXPECT_EQ(*it, "");
  ++it;
  EXPECT_TRUE(it->is_null());
  EXPECT_EQ(json.items().begin().key(), "EstrellasGanadas");
  std::string ultima;
  for (const auto& [clave, valor] : json.items()) ultima = clave;
  EXPECT_EQ(ultima, "DificultadFanaticoDesbloqueada");
}

TEST(RecordJson, EveryValueComesBack) {
  for (const DatosAGuardar& d : {prueba::variado(), prueba::todoCompleto(), DatosAGuardar()}) {
    const auto texto = datosAJson(d).dump();
    EXPECT_EQ(datosDesdeJson(leerJsonDeRegistro(texto)), d);
  }
}

TEST(RecordJson, StrictReading) {
  struct Caso {
    const char* nombre;
    const char* clave;
    nlohmann::json valor;  // null with borrar: the key is removed
    bool borrar;
    const char* motivo;
  };
  // The two limit cases lie one step outside the counters' range, and their suffixes make the
  // library store one as unsigned and the other as signed, so both kinds of integer are checked.
  const Caso casos[] = {
      {"missing counter", "EstrellasGanadas", nullptr, true, "\"EstrellasGanadas\": missing"},
      {"missing code", "Pregunta125CorrectaIncorrecta", nullptr, true, "missing"},
      {"missing flag", "ModoFacilCompleto", nullptr, true, "\"ModoFacilCompleto\": missing"},
      {"unknown key", "Pregunta126CorrectaIncorrecta", "co", false, "not a member"},
      {"counter null", "EstrellasGanadas", nullptr, false, "expected an integer"},
      {"counter as text", "EstrellasPerdidas", "3", false,
       "expected an integer, found the text \"3\""},
      {"counter as a fraction", "EstrellasPerdidas", 2.5, false, "expected an integer"},
      {"counter as a flag", "EstrellasPerdidas", true, false, "expected an integer"},
      {"counter above 2^31 - 1", "EstrellasGanadas", 2147483648u, false, "does not fit"},
      {"counter below -2^31", "EstrellasGanadas", -2147483649ll, false, "does not fit"},
      {"code as a number", "Pregunta3CorrectaIncorrecta", 3, false, "a string or null"},
      {"code as an object", "Pregunta3CorrectaIncorrecta", nlohmann::json::object(), false,
       "a string or null, found an object"},
      {"flag as a number", "ModoFacilCompleto", 1, false, "expected true or false"},
      {"flag null", "DificultadFanaticoDesbloqueada", nullptr, false, "expected true or false"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    nlohmann::json json = datosAJson(prueba::conSieteCorrecta());
    if (c.borrar) {
      // A removed key and a key holding null are different errors: EstrellasGanadas gives
      // "missing" when erased but "expected an integer" when set to null.
      json.erase(c.clave);
    } else {
      json[c.clave] = c.valor;
    }
    try {
      datosDesdeJson(json);
      // Not FAIL, which would return from the test and skip the remaining cases.
      ADD_FAILURE() << "accepted";
    } catch (const ErrorJson& e) {
      EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
    }
  }
}

TEST(RecordJson, CountersAtTheEndsOfTheirRange) {
  nlohmann::json json = datosAJson(DatosAGuardar());
  json["EstrellasGanadas"] = -2147483648ll;
  json["EstrellasPerdidas"] = 2147483647u;
  const DatosAGuardar d = datosDesdeJson(json);
  // 2147483648 does not fit a 32-bit int, so the lowest value is written as a subtraction that
  // stays within int.
  EXPECT_EQ(d.EstrellasGanadas, -2147483647 - 1);
  EXPECT_EQ(d.EstrellasPerdidas, 2147483647);
}

TEST(RecordJson, TextThatIsNoRecord) {
  // The array and the string are valid JSON but not objects, one object is cut off, and the last
  // text has a second value after a complete one.
  const char* casos[] = {"", "[]", "\"co\"", "{\"EstrellasGanadas\": ", "{} {}"};
  for (const char* texto : casos) {
    SCOPED_TRACE(texto);
    EXPECT_THROW(datosDesdeJson(leerJsonDeRegistro(texto)), ErrorJson);
  }
}

TEST(RecordJson, AKeyGivenTwiceIsRefused) {
  std::string texto = datosAJson(DatosAGuardar()).dump();
  // Position 1 is just after the opening brace, so the record's own ModoFacilCompleto becomes the
  // second one. The doubling is made in text because a parsed object holds a key once.
  texto.insert(1, "\"ModoFacilCompleto\": true, ");
  try {
    leerJsonDeRegistro(texto);
    FAIL() << "accepted";
  } catch (const ErrorJson& e) {
    EXPECT_NE(std::string(e.what()).find("\"ModoFacilCompleto\": given twice"), std::string::npos);
  }
}

// Keys and values come from the user: a message shows them escaped and cut, whatever they hold.
TEST(RecordJson, MessagesQuoteKeysAndValuesEscapedAndCut) {
  const std::string hostil = "\x1b[31m\n" + std::string(100000, 'k');
  struct Caso {
    const char* nombre;
    std::string texto;
    const char* escapado;
  };
  nlohmann::json conClave = datosAJson(DatosAGuardar());
  conClave[hostil] = 1;
  nlohmann::json conValor = datosAJson(DatosAGuardar());
  conValor["EstrellasGanadas"] = hostil;
  std::string repetida = datosAJson(DatosAGuardar()).dump();
  // dump() escapes the key, so the text stays valid JSON and the refusal comes from the
  // repetition, not the syntax.
  repetida.insert(
      1, nlohmann::json(hostil).dump() + ": 1, " + nlohmann::json(hostil).dump() + ": 2, ");
  const Caso casos[] = {
      {"unknown key", conClave.dump(), "\"\\x1b[31m\\nkkk"},
      {"value of the wrong type", conValor.dump(), "found the text \"\\x1b[31m\\nkkk"},
      {"key given twice", repetida, "\"\\x1b[31m\\nkkk"},
      {"broken text", "{\"" + hostil, "not JSON: "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    try {
      datosDesdeJson(leerJsonDeRegistro(c.texto));
      ADD_FAILURE() << "accepted";
    } catch (const ErrorJson& e) {
      const std::string mensaje = e.what();
      EXPECT_NE(mensaje.find(c.escapado), std::string::npos) << mensaje;
      // The escape may appear only as the printable characters \x1b, not as the byte itself, and
      // the 100000 letters must be cut to keep the message under 300 bytes.
      EXPECT_EQ(mensaje.find('\x1b'), std::string::npos) << mensaje;
      EXPECT_EQ(mensaje.find('\n'), std::string::npos) << mensaje;
      EXPECT_LT(mensaje.size(), 300u);
    }
  }
}

}  // namespace
}  // namespace juegoquiz
