// Builds MS-NRBF streams by hand for the decoder's tests: the streams the game writes and the
// ones it never writes (members reordered, one string record per code, other libraries, broken
// records), byte by byte, without going through the encoder under test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/Bytes.h"
#include "game/persistence/DatosAGuardar.h"
#include "game/persistence/FormatoNrbf.h"
#include "game/progress/RegistroProgreso.h"

namespace juegoquiz::prueba {

struct MiembroDePrueba {
  std::string nombre;
  std::uint8_t tipo;                      // BinaryTypeEnumeration
  std::optional<std::uint8_t> primitivo;  // PrimitiveTypeEnumeration, for primitives
};

// The 136 members in the file's order, as the layout declares them.
inline std::vector<MiembroDePrueba> miembrosDelJuego() {
  std::vector<MiembroDePrueba> m;
  m.push_back({"EstrellasGanadas", 0, 0x08});
  m.push_back({"EstrellasPerdidas", 0, 0x08});
  for (int n = 1; n <= kPreguntas; ++n) m.push_back({nombreCodigo(n), 1, std::nullopt});
  for (const Logro& l : kLogros) m.push_back({std::string(l.bandera), 0, 0x01});
  return m;
}

class Flujo {
 public:
  Bytes bytes;

  Flujo& u8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Flujo& i32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    return *this;
  }
  Flujo& cadena(std::string_view s) {
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    for (; n >= 0x80; n >>= 7) u8(static_cast<std::uint8_t>(n | 0x80));
    u8(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }

  Flujo& cabecera(std::int32_t raiz = 1, std::int32_t mayor = 1, std::int32_t menor = 0) {
    return u8(0x00).i32(raiz).i32(-1).i32(mayor).i32(menor);
  }
  Flujo& biblioteca(std::int32_t id = 2, std::string_view nombre = nrbf::kNombreBiblioteca) {
    return u8(0x0C).i32(id).cadena(nombre);
  }
  Flujo& clase(const std::vector<MiembroDePrueba>& miembros, std::int32_t id = 1,
               std::string_view nombre = nrbf::kNombreClase, std::int32_t biblioteca = 2) {
    u8(0x05).i32(id).cadena(nombre).i32(static_cast<std::int32_t>(miembros.size()));
    for (const auto& m : miembros) cadena(m.nombre);
    for (const auto& m : miembros) u8(m.tipo);
    for (const auto& m : miembros)
      if (m.primitivo) u8(*m.primitivo);
    return i32(biblioteca);
  }
  Flujo& texto(std::int32_t id, std::string_view s) { return u8(0x06).i32(id).cadena(s); }
  Flujo& referencia(std::int32_t id) { return u8(0x09).i32(id); }
  Flujo& nulo() { return u8(0x0A); }
  Flujo& fin() { return u8(0x0B); }

  // The values of `datos` for the members in `orden`, every present code in a string record
  // of its own with ids from 3 up: legal, though the game's writer would use references.
  Flujo& valoresSinReferencias(const std::vector<MiembroDePrueba>& orden,
                               const DatosAGuardar& datos, std::uint8_t verdadero = 1) {
    std::int32_t id = 3;
    for (const auto& m : orden) {
      if (m.nombre == "EstrellasGanadas") {
        i32(datos.EstrellasGanadas);
      } else if (m.nombre == "EstrellasPerdidas") {
        i32(datos.EstrellasPerdidas);
      } else if (const auto b = bandera(m.nombre)) {
        u8(datos.Banderas[*b] ? verdadero : 0);
      } else {
        const auto& c = datos.CorrectaIncorrecta[pregunta(m.nombre) - 1];
        if (c) {
          texto(id++, *c);
        } else {
          nulo();
        }
      }
    }
    return *this;
  }

 private:
  static std::optional<std::size_t> bandera(std::string_view nombre) {
    for (std::size_t i = 0; i < kLogros.size(); ++i)
      if (kLogros[i].bandera == nombre) return i;
    return std::nullopt;
  }
  static std::size_t pregunta(std::string_view nombre) {
    for (int n = 1; n <= kPreguntas; ++n)
      if (nombreCodigo(n) == nombre) return static_cast<std::size_t>(n);
    throw std::logic_error("no member " + std::string(nombre));
  }
};

// A whole stream as the game lays it out, but with one string record per code.
inline Bytes flujoSinReferencias(const DatosAGuardar& datos) {
  const auto miembros = miembrosDelJuego();
  Flujo f;
  f.cabecera().biblioteca().clase(miembros).valoresSinReferencias(miembros, datos).fin();
  return f.bytes;
}

}  // namespace juegoquiz::prueba
