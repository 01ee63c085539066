// The object-id rule for result codes, which decides between a string record, a reference
// and a null, and which id each takes. Files on devices were written by this rule, so a file
// re-saved unchanged must come out byte for byte the same.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/persistence/Codificador.h"
#include "game/persistence/Disposicion.h"
#include "tests/persistence/TestStreams.h"

namespace juegoquiz {
namespace {

using prueba::Flujo;

// One expected value record: a string with its id, a reference to an id, or a null.
struct Esperado {
  char tipo;  // 'S', 'R', 'N'
  std::int32_t id = 0;
  std::string texto;
};
Esperado S(std::int32_t id, std::string texto) {
  return {'S', id, std::move(texto)};
}
Esperado R(std::int32_t id) {
  return {'R', id, {}};
}
Esperado N() {
  return {'N', 0, {}};
}

struct Caso {
  const char* nombre;
  std::vector<std::optional<std::string>> codigos;  // the first questions; the rest absent
  std::vector<Esperado> registros;
};

TEST(ObjectIds, FollowTheWritersRule) {
  using C = std::optional<std::string>;
  const C nada;
  const Caso casos[] = {
      {"the worked example: id 5 is taken and never written",
       {"co", "in", "co", "", ""},
       {S(3, "co"), S(4, "in"), R(3), S(6, ""), R(6)}},
      {"a run of one text costs one record",
       {"co", "co", "co", "in"},
       {S(3, "co"), R(3), R(3), S(4, "in")}},
      {"returning to earlier texts takes ids all the same",
       {"co", "in", "co", "in", "x"},
       {S(3, "co"), S(4, "in"), R(3), R(4), S(7, "x")}},
      {"an absent code takes no id and is not the code before",
       {"co", nada, "co", "in"},
       {S(3, "co"), N(), R(3), S(4, "in")}},
      {"absent codes before the first text", {nada, nada, "co"}, {N(), N(), S(3, "co")}},
      {"empty and absent stay apart", {"", nada, ""}, {S(3, ""), N(), R(3)}},
      {"texts compare exactly",
       {"co", "CO", "co ", "co"},
       {S(3, "co"), S(4, "CO"), S(5, "co "), R(3)}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    DatosAGuardar d;
    for (std::size_t i = 0; i < c.codigos.size(); ++i) d.CorrectaIncorrecta[i] = c.codigos[i];
    Flujo f;
    f.i32(0).i32(0);
    for (const auto& e : c.registros) {
      if (e.tipo == 'S') f.texto(e.id, e.texto);
      if (e.tipo == 'R') f.referencia(e.id);
      if (e.tipo == 'N') f.nulo();
    }
    for (std::size_t i = c.codigos.size(); i < 125; ++i) f.nulo();
    for (int i = 0; i < 9; ++i) f.u8(0);
    f.fin();
    const Bytes b = codificar(d);
    EXPECT_EQ(Bytes(b.begin() + disposicion::kValores, b.end()), f.bytes);
  }
}

}  // namespace
}  // namespace juegoquiz
