// The member list is the save file's layout: positions and names must be exactly the ones in
// the files on players' devices.
#include <gtest/gtest.h>

#include <set>

#include "game/persistence/MiembrosGuardados.h"

namespace juegoquiz {
namespace {

// Checks the member list that fixes the order, names and kinds of the saved values. Chosen
// positions at the edges of each group are compared with literal names, then the whole list is
// checked for duplicates and total length, and finally a value is written through every entry to
// see that each one reaches a different place in the record.
TEST(SavedMembers, PositionsCarryTheLayoutsNames) {
  struct Caso {
    std::size_t posicion;  // 1-based, as the layout counts
    const char* nombre;
    TipoMiembro tipo;
  };
  const Caso casos[] = {
      {1, "EstrellasGanadas", TipoMiembro::Contador},
      {2, "EstrellasPerdidas", TipoMiembro::Contador},
      {3, "Pregunta1CorrectaIncorrecta", TipoMiembro::Codigo},
      {9, "Pregunta7CorrectaIncorrecta", TipoMiembro::Codigo},
      {27, "Pregunta25CorrectaIncorrecta", TipoMiembro::Codigo},
      {28, "Pregunta26CorrectaIncorrecta", TipoMiembro::Codigo},
      {127, "Pregunta125CorrectaIncorrecta", TipoMiembro::Codigo},
      {128, "ModoFacilCompleto", TipoMiembro::Bandera},
      {132, "ModoFanaticoCompleto", TipoMiembro::Bandera},
      {133, "DificultadNormalDesbloqueada", TipoMiembro::Bandera},
      {136, "DificultadFanaticoDesbloqueada", TipoMiembro::Bandera},
  };
  const auto& miembros = miembrosGuardados();
  ASSERT_EQ(miembros.size(), 136u);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(miembros[c.posicion - 1].nombre, c.nombre);
    EXPECT_EQ(miembros[c.posicion - 1].tipo, c.tipo);
  }
}

TEST(SavedMembers, NamesAreUniqueAndSpanTheLayoutsBytes) {
  std::set<std::string> nombres;
  std::size_t bytes = 0;
  for (const auto& m : miembrosGuardados()) {
    nombres.insert(m.nombre);
    // The total is the gap between the member names at 131 and the kinds at 4032. The 125 code
    // names alone take 3642 of it: 9 of 28 bytes, 90 of 29 and 26 of 30, prefix included.
    bytes += 1 + m.nombre.size();  // every name is under 128 bytes: a one-byte prefix
  }
  EXPECT_EQ(nombres.size(), 136u);
  EXPECT_EQ(bytes, 3901u);
}

TEST(SavedMembers, EachMemberPointsAtItsOwnValue) {
  DatosAGuardar d;
  std::int32_t siguiente = 1;
  // Each entry uses only the field its kind calls for: a member pointer for counters, an index for
  // codes and flags.
  for (const auto& m : miembrosGuardados()) {
    switch (m.tipo) {
      case TipoMiembro::Contador:
        d.*m.contador = siguiente++;
        break;
      case TipoMiembro::Codigo:
        // Storing the member's own name makes a wrong or repeated index visible, since the slot of
        // question n must end up with the name for n.
        d.CorrectaIncorrecta[m.indice] = m.nombre;
        break;
      case TipoMiembro::Bandera:
        d.Banderas[m.indice] = true;
        break;
    }
  }
  EXPECT_EQ(d.EstrellasGanadas, 1);
  EXPECT_EQ(d.EstrellasPerdidas, 2);
  for (int n = 1; n <= kPreguntas; ++n)
    EXPECT_EQ(d.CorrectaIncorrecta[static_cast<std::size_t>(n - 1)], nombreCodigo(n));
  // Nine entries for nine flags: if two shared an index, one flag would stay false.
  for (bool b : d.Banderas) EXPECT_TRUE(b);
}

}  // namespace
}  // namespace juegoquiz
