// Where each part of a stream written by this game begins (docs/save-file.md): the layout the
// encoder writes, as offsets. They are worked out from the names the stream holds (the library
// name, the class name, the 136 member names), so they follow a build's library name; with the
// usual one the values start at 4,183. Tests and messages name offsets through these.
#pragma once

#include <cstddef>
#include <string_view>

#include "game/TablasDelJuego.h"
#include "game/persistence/FormatoNrbf.h"
#include "game/persistence/MiembrosGuardados.h"

namespace juegoquiz::disposicion {

// A length-prefixed string of `n` bytes: the 7-bit variable-length count, then the bytes.
constexpr std::size_t largoTexto(std::size_t n) {
  std::size_t prefijo = 1;
  for (std::size_t resto = n >> 7; resto != 0; resto >>= 7) ++prefijo;
  return prefijo + n;
}

constexpr std::size_t digitos(int n) {
  std::size_t d = 1;
  for (; n >= 10; n /= 10) ++d;
  return d;
}

// The 136 member names of the class record, each with its prefix.
constexpr std::size_t largoNombresMiembros() {
  std::size_t total = 0;
  for (const std::string_view nombre : kNombresContadores) total += largoTexto(nombre.size());
  for (int n = 1; n <= kPreguntas; ++n)
    total +=
        largoTexto(kCodigoDePregunta.antes.size() + digitos(n) + kCodigoDePregunta.despues.size());
  for (const Logro& logro : kLogros) total += largoTexto(logro.bandera.size());
  return total;
}

// SerializationHeader: record type, root id, header id, major and minor version.
inline constexpr std::size_t kCabecera = 0;
inline constexpr std::size_t kIdRaiz = kCabecera + 1;
inline constexpr std::size_t kVersion = kCabecera + 9;
// BinaryLibrary: record type, id, name.
inline constexpr std::size_t kBiblioteca = kCabecera + 17;
inline constexpr std::size_t kNombreBiblioteca = kBiblioteca + 5;
// ClassWithMembersAndTypes: record type, id, class name, member count, the member names, one
// kind byte each, the primitive types of the counters and flags, the library's id.
inline constexpr std::size_t kClase =
    kNombreBiblioteca + largoTexto(nrbf::kNombreBiblioteca.size());
inline constexpr std::size_t kIdClase = kClase + 1;
inline constexpr std::size_t kNombreClase = kIdClase + 4;
inline constexpr std::size_t kCuentaMiembros = kNombreClase + largoTexto(nrbf::kNombreClase.size());
inline constexpr std::size_t kNombresMiembros = kCuentaMiembros + 4;
inline constexpr std::size_t kTiposMiembros = kNombresMiembros + largoNombresMiembros();
inline constexpr std::size_t kTiposPrimitivos = kTiposMiembros + kMiembrosGuardados;
inline constexpr std::size_t kBibliotecaDeLaClase =
    kTiposPrimitivos + kNombresContadores.size() + kLogros.size();
// The values, in member order: everything before is the same in every file of this build.
inline constexpr std::size_t kValores = kBibliotecaDeLaClase + 4;
// The first code's record, after the two Int32 counters.
inline constexpr std::size_t kPrimerCodigo = kValores + 4 * kNombresContadores.size();

}  // namespace juegoquiz::disposicion
