// Files the game must refuse: broken streams and streams whose root is not the save record.
// Each one throws ErrorDecodificacion, which the load reports without touching the record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "game/persistence/Codificador.h"
#include "game/persistence/Decodificador.h"
#include "game/persistence/Disposicion.h"
#include "game/persistence/Errores.h"
#include "tests/persistence/SampleRecords.h"
#include "tests/persistence/TestStreams.h"

namespace juegoquiz {
namespace {

using prueba::Flujo;
using prueba::MiembroDePrueba;
using prueba::miembrosDelJuego;

bool rechaza(const Bytes& bytes) {
  try {
    decodificar(bytes);
    return false;
  } catch (const ErrorDecodificacion&) {
    return true;
  }
}

// The values of a fresh record in the game's order, for streams that break something else.
Flujo& valoresNuevos(Flujo& f) {
  return f.valoresSinReferencias(miembrosDelJuego(), DatosAGuardar::nuevaPartida());
}

TEST(RejectedStreams, EveryTruncation) {
  for (const Bytes& entero :
       {codificar(prueba::conSieteCorrecta()), codificar(prueba::variado())}) {
    for (std::size_t largo = 0; largo < entero.size(); ++largo) {
      const Bytes corto(entero.begin(), entero.begin() + static_cast<std::ptrdiff_t>(largo));
      ASSERT_TRUE(rechaza(corto)) << "cut at " << largo << " of " << entero.size();
    }
  }
}

TEST(RejectedStreams, SingleByteChangesBeforeTheValues) {
  const Bytes valido = codificar(prueba::conSieteCorrecta());
  const auto ignorado = [](std::size_t p) {
    // The header id, which no reader uses, and the library name, which the policy leaves
    // free: a change there still loads (AcceptedStreams).
    return (p >= disposicion::kIdRaiz + 4 && p < disposicion::kVersion) ||
           (p > disposicion::kNombreBiblioteca && p < disposicion::kClase);
  };
  for (std::size_t p = 0; p < disposicion::kValores; ++p) {
    if (ignorado(p)) continue;
    for (const std::uint8_t mascara :
         {std::uint8_t{0x01}, std::uint8_t{0x20}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
      Bytes cambiado = valido;
      cambiado[p] ^= mascara;
      ASSERT_TRUE(rechaza(cambiado)) << "offset " << p << " xor " << int{mascara};
    }
  }
}

struct Caso {
  const char* nombre;
  std::string motivo;  // part of the message: the stream fails for this reason, not another
  std::function<Bytes()> flujo;
};

namespace d = disposicion;

// The message of a fault found at `posicion`.
std::string en(std::size_t posicion, std::string_view motivo) {
  return "offset " + std::to_string(posicion) + ": " + std::string(motivo);
}

const std::size_t kTamanoSieteCorrecta = codificar(prueba::conSieteCorrecta()).size();

std::vector<MiembroDePrueba> cambiar(std::size_t posicion, MiembroDePrueba nuevo) {
  auto m = miembrosDelJuego();
  m[posicion] = std::move(nuevo);
  return m;
}

Bytes conClase(const std::vector<MiembroDePrueba>& miembros,
               const std::function<void(Flujo&)>& valores) {
  Flujo f;
  f.cabecera().biblioteca().clase(miembros);
  valores(f);
  return f.fin().bytes;
}

Bytes conCodigos(const std::function<void(Flujo&)>& codigos, int escritos) {
  return conClase(miembrosDelJuego(), [&](Flujo& f) {
    f.i32(0).i32(0);
    codigos(f);
    for (int i = escritos; i < 125; ++i) f.nulo();
    for (int i = 0; i < 9; ++i) f.u8(0);
  });
}

TEST(RejectedStreams, Table) {
  const auto m = miembrosDelJuego();
  const Caso casos[] = {
      {"empty file", en(d::kCabecera, "the file is empty"), [] { return Bytes{}; }},
      {"no header", en(d::kCabecera, "not a serialization header"),
       [] {
         const Bytes b = codificar(prueba::todoCompleto());
         return Bytes(b.begin() + d::kBiblioteca, b.end());
       }},
      {"root absent: header then MessageEnd", en(d::kBiblioteca, "the root is a MessageEnd record"),
       [] { return Flujo().cabecera().fin().bytes; }},
      {"root absent: header, library, null", en(d::kClase, "the root is an ObjectNull record"),
       [] { return Flujo().cabecera().biblioteca().nulo().fin().bytes; }},
      {"root is a string", en(d::kBiblioteca, "the root is a BinaryObjectString record"),
       [] { return Flujo().cabecera().texto(1, "co").fin().bytes; }},
      {"header names no root", en(d::kIdRaiz, "the header names no root object"),
       [&] {
         Flujo f;
         f.cabecera(0).biblioteca().clase(m, 0);
         return valoresNuevos(f).fin().bytes;
       }},
      {"root of another class",
       en(d::kNombreClase, "the root is not a CargarYGuardar+DatosAGuardar"),
       [&] {
         Flujo f;
         f.cabecera().biblioteca().clase(m, 1, "CargarYGuardar+OtrosDatos");
         return valoresNuevos(f).fin().bytes;
       }},
      {"root of the outer class",
       en(d::kNombreClase, "the root is not a CargarYGuardar+DatosAGuardar"),
       [&] {
         Flujo f;
         f.cabecera().biblioteca().clase(m, 1, "CargarYGuardar");
         return valoresNuevos(f).fin().bytes;
       }},
      {"first object is not the header's root",
       en(d::kIdClase, "the first object is not the header's root"),
       [&] {
         Flujo f;
         f.cabecera(1).biblioteca().clase(m, 7);
         return valoresNuevos(f).fin().bytes;
       }},
      {"version 1.1", en(d::kVersion, "format version 1.1"),
       [&] {
         Flujo f;
         f.cabecera(1, 1, 1).biblioteca().clase(m);
         return valoresNuevos(f).fin().bytes;
       }},
      {"class names an unknown library", en(d::kBibliotecaDeLaClase, "the class names no library"),
       [&] {
         Flujo f;
         f.cabecera().biblioteca().clase(m, 1, nrbf::kNombreClase, 3);
         return valoresNuevos(f).fin().bytes;
       }},
      {"a library id of zero", en(d::kBiblioteca + 1, "library id is not positive"),
       [&] {
         Flujo f;
         f.cabecera().biblioteca(0).clase(m);
         return valoresNuevos(f).fin().bytes;
       }},
      {"a negative library id", en(d::kBiblioteca + 1, "library id is not positive"),
       [&] {
         Flujo f;
         f.cabecera().biblioteca(-1).clase(m);
         return valoresNuevos(f).fin().bytes;
       }},
      {"library id used twice", en(d::kIdClase, "library id 2 used twice"),
       [&] {
         Flujo f;
         f.cabecera().biblioteca().biblioteca().clase(m);
         return valoresNuevos(f).fin().bytes;
       }},
      {"seventeen libraries",
       en(d::kBiblioteca + 16 * (5 + d::largoTexto(75)), "more than 16 library records"),
       [&] {
         Flujo f;
         f.cabecera();
         for (int id = 1; id <= 17; ++id) f.biblioteca(id, std::string(75, 'L'));
         f.clase(m);
         return valoresNuevos(f).fin().bytes;
       }},
      {"library name not UTF-8", en(d::kNombreBiblioteca, "string is not UTF-8"),
       [&] {
         Flujo f;
         f.cabecera().biblioteca(2, "Assembly\xFF").clase(m);
         return valoresNuevos(f).fin().bytes;
       }},
      {"a member missing", en(d::kCuentaMiembros, "135 members"),
       [&] {
         auto menos = m;
         menos.erase(menos.begin() + 50);
         return conClase(menos, [&](Flujo& f) {
           f.valoresSinReferencias(menos, DatosAGuardar::nuevaPartida());
         });
       }},
      {"an extra member", en(d::kCuentaMiembros, "137 members"),
       [&] {
         auto mas = m;
         mas.push_back({"Pregunta126CorrectaIncorrecta", 1, std::nullopt});
         return conClase(mas, [&](Flujo& f) {
           f.valoresSinReferencias(m, DatosAGuardar::nuevaPartida()).nulo();
         });
       }},
      {"a member twice", "member Pregunta8CorrectaIncorrecta twice",
       [&] {
         const auto doble = cambiar(10, m[9]);
         return conClase(
             doble, [&](Flujo& f) { f.valoresSinReferencias(m, DatosAGuardar::nuevaPartida()); });
       }},
      {"a counter declared as a string",
       en(d::kTiposMiembros, "member EstrellasGanadas is declared with type kind 1"),
       [&] {
         return conClase(cambiar(0, {"EstrellasGanadas", 1, std::nullopt}), [](Flujo& f) {
           f.texto(3, "0").i32(0);
           for (int i = 0; i < 125; ++i) f.nulo();
           for (int i = 0; i < 9; ++i) f.u8(0);
         });
       }},
      {"a counter declared as Int64",
       en(d::kTiposPrimitivos, "member EstrellasGanadas has another primitive type"),
       [&] {
         return conClase(cambiar(0, {"EstrellasGanadas", 0, 0x09}), [](Flujo& f) {
           f.i32(0).i32(0).i32(0);
           for (int i = 0; i < 125; ++i) f.nulo();
           for (int i = 0; i < 9; ++i) f.u8(0);
         });
       }},
      {"a code declared as Object",
       en(d::kTiposMiembros + 2, "member Pregunta1CorrectaIncorrecta is declared with type kind 2"),
       [&] {
         return conClase(cambiar(2, {nombreCodigo(1), 2, std::nullopt}),
                         [&](Flujo& f) { valoresNuevos(f); });
       }},
      {"a flag declared as Int32",
       en(d::kTiposPrimitivos + 2, "member ModoFacilCompleto has another primitive type"),
       [&] {
         return conClase(cambiar(127, {"ModoFacilCompleto", 0, 0x08}),
                         [&](Flujo& f) { valoresNuevos(f); });
       }},
      {"a code as a primitive record",
       en(d::kPrimerCodigo, "a code is a MemberPrimitiveTyped record"),
       [] { return conCodigos([](Flujo& f) { f.u8(0x08).u8(0x08).i32(5); }, 1); }},
      {"a code as a null run", en(d::kPrimerCodigo, "a code is an ObjectNullMultiple256 record"),
       [] { return conCodigos([](Flujo& f) { f.u8(0x0D).u8(125); }, 125); }},
      {"a forward reference",
       en(d::kPrimerCodigo + 1, "reference to 4, which is no earlier string record"),
       [] { return conCodigos([](Flujo& f) { f.referencia(4).texto(4, "co"); }, 2); }},
      {"a reference to the root", en(d::kPrimerCodigo + 1, "reference to 1,"),
       [] { return conCodigos([](Flujo& f) { f.referencia(1); }, 1); }},
      {"a reference to the library", en(d::kPrimerCodigo + 1, "reference to 2,"),
       [] { return conCodigos([](Flujo& f) { f.referencia(2); }, 1); }},
      {"a string id used twice", en(d::kPrimerCodigo + 9, "object id 3 used twice"),
       [] { return conCodigos([](Flujo& f) { f.texto(3, "co").texto(3, "in"); }, 2); }},
      {"a string with the root's id", en(d::kPrimerCodigo + 1, "object id 1 used twice"),
       [] { return conCodigos([](Flujo& f) { f.texto(1, "co"); }, 1); }},
      {"a string id of zero", en(d::kPrimerCodigo + 1, "object id is not positive"),
       [] { return conCodigos([](Flujo& f) { f.texto(0, "co"); }, 1); }},
      {"a negative string id", en(d::kPrimerCodigo + 1, "object id is not positive"),
       [] { return conCodigos([](Flujo& f) { f.texto(-3, "co"); }, 1); }},
      {"a code that is not UTF-8", en(d::kPrimerCodigo + 5, "string is not UTF-8"),
       [] { return conCodigos([](Flujo& f) { f.texto(3, "c\xC3"); }, 1); }},
      {"a code with an encoded surrogate", en(d::kPrimerCodigo + 5, "string is not UTF-8"),
       [] { return conCodigos([](Flujo& f) { f.texto(3, "\xED\xA0\x80"); }, 1); }},
      {"a code with an overlong form", en(d::kPrimerCodigo + 5, "string is not UTF-8"),
       [] { return conCodigos([](Flujo& f) { f.texto(3, "\xC0\xAF"); }, 1); }},
      {"a length prefix of six bytes",
       en(d::kPrimerCodigo + 5, "string length longer than five bytes"),
       [] {
         return conCodigos(
             [](Flujo& f) { f.u8(0x06).i32(3).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0); },
             1);
       }},
      {"a length beyond 2^31 - 1", en(d::kPrimerCodigo + 5, "string length beyond"),
       [] {
         return conCodigos(
             [](Flujo& f) { f.u8(0x06).i32(3).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F); }, 1);
       }},
      {"a length beyond the file", en(d::kPrimerCodigo + 7, "the stream ends inside a string"),
       [] { return conCodigos([](Flujo& f) { f.u8(0x06).i32(3).u8(0xFF).u8(0x7F).u8('c'); }, 1); }},
      {"no MessageEnd",
       en(kTamanoSieteCorrecta - 1, "an ObjectNull record where MessageEnd belongs"),
       [] {
         Bytes b = codificar(prueba::conSieteCorrecta());
         b.back() = 0x0A;
         return b;
       }},
      {"bytes after MessageEnd", en(kTamanoSieteCorrecta, "bytes after MessageEnd"),
       [] {
         Bytes b = codificar(prueba::conSieteCorrecta());
         b.push_back(0x0B);
         return b;
       }},
      {"a second object before MessageEnd",
       en(kTamanoSieteCorrecta - 1, "a BinaryObjectString record where MessageEnd"),
       [] {
         Bytes b = codificar(prueba::conSieteCorrecta());
         b.insert(b.end() - 1, {0x06, 9, 0, 0, 0, 0});
         return b;
       }},
      {"a second stream appended", en(kTamanoSieteCorrecta, "bytes after MessageEnd"),
       [] {
         Bytes b = codificar(prueba::conSieteCorrecta());
         const Bytes otra = b;
         b.insert(b.end(), otra.begin(), otra.end());
         return b;
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    try {
      decodificar(c.flujo());
      ADD_FAILURE() << "decoded";
    } catch (const ErrorDecodificacion& e) {
      EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos) << e.what();
    }
  }
}

TEST(RejectedStreams, ThrowsTheHostsFailureWithTheOffset) {
  Bytes b = codificar(prueba::conSieteCorrecta());
  b[disposicion::kNombreClase + 1] = 'X';  // inside the class name
  try {
    decodificar(b);
    FAIL() << "decoded";
  } catch (const host::Failure& e) {
    EXPECT_NE(std::string(e.what()).find(en(disposicion::kNombreClase, "")), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace juegoquiz
