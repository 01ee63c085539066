// The JSON view of the save record that juegoquiz-save prints and reads and that the driver's
// dump shows: the same 136 members in the same order, written byte for byte as a JSON library
// writes them, and a strict reading, since a record made from it replaces a player's file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/persistence/DatosJson.h"
#include "game/persistence/Errores.h"
#include "tests/persistence/SampleRecords.h"

namespace juegoquiz {
namespace {

// What the save tool and the driver printed when they built the same object with nlohmann's
// JSON: the bytes that must not change.
nlohmann::ordered_json comoBiblioteca(const DatosAGuardar& d) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["EstrellasGanadas"] = d.EstrellasGanadas;
  j["EstrellasPerdidas"] = d.EstrellasPerdidas;
  for (int n = 1; n <= kPreguntas; ++n) {
    const auto& c = d.CorrectaIncorrecta[static_cast<std::size_t>(n - 1)];
    j[nombreCodigo(n)] = c ? nlohmann::ordered_json(*c) : nlohmann::ordered_json();
  }
  for (std::size_t i = 0; i < kLogros.size(); ++i)
    j[std::string(kLogros[i].bandera)] = d.Banderas[i];
  return j;
}

// Codes with every kind of character a writer must escape or pass through.
DatosAGuardar conTextosDificiles() {
  DatosAGuardar d = prueba::variado();
  const std::string textos[] = {std::string("a\0b", 3), "\"comillas\" y \\barras\\ / ",
                                "\b\f\n\r\t\x01\x1f\x7f", "ñandú 日本語 😀 \xEF\xBF\xBF",
                                "\xE2\x80\xA8\xE2\x80\xA9"};
  for (std::size_t i = 0; i < std::size(textos); ++i) d.CorrectaIncorrecta[i * 11] = textos[i];
  return d;
}

TEST(RecordJson, MembersInFileOrderWithAbsentAsNull) {
  DatosAGuardar d = DatosAGuardar::nuevaPartida();
  d.CorrectaIncorrecta[1].reset();
  const auto json = nlohmann::ordered_json::parse(datosComoJson(d));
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
  std::string ultima;
  for (const auto& [clave, valor] : json.items()) ultima = clave;
  EXPECT_EQ(ultima, "DificultadFanaticoDesbloqueada");
}

TEST(RecordJson, WrittenByteForByteAsBefore) {
  for (const DatosAGuardar& d : {prueba::variado(), prueba::todoCompleto(), DatosAGuardar(),
                                 DatosAGuardar::nuevaPartida(), conTextosDificiles()}) {
    EXPECT_EQ(datosComoJson(d), comoBiblioteca(d).dump());
    EXPECT_EQ(datosComoJson(d, host::json::JsonStyle::Indented), comoBiblioteca(d).dump(2));
  }
}

// Codes in memory are UTF-8 (the decoder refuses anything else), but a dump must be valid JSON
// whatever they hold: each broken sequence becomes one U+FFFD, as the driver's JSON library
// replaces it.
TEST(RecordJson, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
  const std::string rotos[] = {"\xFF",
                               "a\x80z",
                               "\xC3",
                               "\xC3(",
                               "\xE2\x82",
                               "\xE2\x82(",
                               "\xED\xA0\x80",
                               "\xF0\x9F\x98",
                               "\xF4\x90\x80\x80",
                               "\xC0\xAF",
                               "ok\xF0\x9F\x98\x80\xFE"};
  for (const std::string& roto : rotos) {
    SCOPED_TRACE(testing::PrintToString(roto));
    DatosAGuardar d = DatosAGuardar::nuevaPartida();
    d.CorrectaIncorrecta[0] = roto;
    EXPECT_EQ(datosComoJson(d),
              comoBiblioteca(d).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

TEST(RecordJson, EveryValueComesBack) {
  for (const DatosAGuardar& d :
       {prueba::variado(), prueba::todoCompleto(), DatosAGuardar(), conTextosDificiles()}) {
    EXPECT_EQ(datosDesdeJson(datosComoJson(d)), d);
    EXPECT_EQ(datosDesdeJson(datosComoJson(d, host::json::JsonStyle::Indented)), d);
  }
}

// A save file may hold a code with U+0000; what decode prints must encode again.
TEST(RecordJson, ACodeWithNulReadsBack) {
  nlohmann::json json = nlohmann::json::parse(datosComoJson(prueba::conSieteCorrecta()));
  json["Pregunta1CorrectaIncorrecta"] = std::string("a\0b", 3);
  ASSERT_NE(json.dump().find("a\\u0000b"), std::string::npos);
  EXPECT_EQ(datosDesdeJson(json.dump()).CorrectaIncorrecta[0], std::string("a\0b", 3));
}

TEST(RecordJson, StrictReading) {
  struct Caso {
    const char* nombre;
    const char* clave;
    nlohmann::json valor;  // null with borrar: the key is removed
    bool borrar;
    const char* motivo;
  };
  const Caso casos[] = {
      {"missing counter", "EstrellasGanadas", nullptr, true, "\"EstrellasGanadas\": missing"},
      {"missing code", "Pregunta125CorrectaIncorrecta", nullptr, true, "missing"},
      {"missing flag", "ModoFacilCompleto", nullptr, true, "\"ModoFacilCompleto\": missing"},
      {"unknown key", "Pregunta126CorrectaIncorrecta", "co", false,
       "\"Pregunta126CorrectaIncorrecta\": not a member"},
      {"counter null", "EstrellasGanadas", nullptr, false, "expected an integer, found null"},
      {"counter as text", "EstrellasPerdidas", "3", false,
       "expected an integer, found the text \"3\""},
      {"counter as a fraction", "EstrellasPerdidas", 2.5, false, "expected an integer, found 2.5"},
      {"counter as a whole fraction", "EstrellasPerdidas", 2.0, false,
       "expected an integer, found 2.0"},
      {"counter too large for an integer", "EstrellasPerdidas", 1e20, false,
       "expected an integer, found 1e+20"},
      {"counter as a flag", "EstrellasPerdidas", true, false, "expected an integer, found true"},
      {"counter as an array", "EstrellasPerdidas", nlohmann::json::array({1}), false,
       "expected an integer, found an array"},
      {"counter above 2^31 - 1", "EstrellasGanadas", 2147483648u, false, "2147483648 does not fit"},
      {"counter below -2^31", "EstrellasGanadas", -2147483649ll, false, "-2147483649 does not fit"},
      {"code as a number", "Pregunta3CorrectaIncorrecta", 3, false, "a string or null, found 3"},
      {"code as an object", "Pregunta3CorrectaIncorrecta", nlohmann::json::object(), false,
       "a string or null, found an object"},
      {"flag as a number", "ModoFacilCompleto", 1, false, "expected true or false, found 1"},
      {"flag null", "DificultadFanaticoDesbloqueada", nullptr, false, "expected true or false"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    nlohmann::json json = nlohmann::json::parse(datosComoJson(prueba::conSieteCorrecta()));
    if (c.borrar) {
      json.erase(c.clave);
    } else {
      json[c.clave] = c.valor;
    }
    try {
      datosDesdeJson(json.dump());
      ADD_FAILURE() << "accepted";
    } catch (const ErrorJson& e) {
      EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
    }
  }
}

TEST(RecordJson, AMissingMemberIsNamedBeforeAnUnknownKey) {
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(datosComoJson(DatosAGuardar()));
  json["Extra"] = 1;
  json.erase("ModoFacilCompleto");
  try {
    datosDesdeJson(json.dump());
    FAIL() << "accepted";
  } catch (const ErrorJson& e) {
    EXPECT_NE(std::string(e.what()).find("\"ModoFacilCompleto\": missing"), std::string::npos);
  }
}

TEST(RecordJson, CountersAtTheEndsOfTheirRange) {
  nlohmann::json json = nlohmann::json::parse(datosComoJson(DatosAGuardar()));
  json["EstrellasGanadas"] = -2147483648ll;
  json["EstrellasPerdidas"] = 2147483647u;
  const DatosAGuardar d = datosDesdeJson(json.dump());
  EXPECT_EQ(d.EstrellasGanadas, -2147483647 - 1);
  EXPECT_EQ(d.EstrellasPerdidas, 2147483647);
}

TEST(RecordJson, TextThatIsNoRecord) {
  struct Caso {
    const char* texto;
    const char* motivo;
  };
  const Caso casos[] = {
      {"", "not JSON: line 1, column 1: "},
      {"[]", "must be a JSON object, found array"},
      {"\"co\"", "must be a JSON object, found string"},
      {"{\"EstrellasGanadas\": ", "not JSON: line 1, column 22: "},
      {"{} {}", "not JSON: line 1, column 4: "},
      {"{\"a\": \"\\ud800\"}", "not JSON: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    try {
      datosDesdeJson(c.texto);
      ADD_FAILURE() << "accepted";
    } catch (const ErrorJson& e) {
      EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
    }
  }
}

TEST(RecordJson, AKeyGivenTwiceIsRefused) {
  std::string texto = datosComoJson(DatosAGuardar());
  texto.insert(1, "\"ModoFacilCompleto\": true, ");
  try {
    datosDesdeJson(texto);
    FAIL() << "accepted";
  } catch (const ErrorJson& e) {
    EXPECT_NE(std::string(e.what()).find("duplicate key \"ModoFacilCompleto\""), std::string::npos)
        << e.what();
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
  nlohmann::json conClave = nlohmann::json::parse(datosComoJson(DatosAGuardar()));
  conClave[hostil] = 1;
  nlohmann::json conValor = nlohmann::json::parse(datosComoJson(DatosAGuardar()));
  conValor["EstrellasGanadas"] = hostil;
  std::string repetida = datosComoJson(DatosAGuardar());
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
      datosDesdeJson(c.texto);
      ADD_FAILURE() << "accepted";
    } catch (const ErrorJson& e) {
      const std::string mensaje = e.what();
      EXPECT_NE(mensaje.find(c.escapado), std::string::npos) << mensaje;
      EXPECT_EQ(mensaje.find('\x1b'), std::string::npos) << mensaje;
      EXPECT_EQ(mensaje.find('\n'), std::string::npos) << mensaje;
      EXPECT_LT(mensaje.size(), 300u);
    }
  }
}

}  // namespace
}  // namespace juegoquiz
