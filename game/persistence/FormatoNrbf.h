// The few MS-NRBF constants the save file uses. Only the encoder and the decoder see them;
// everything above them deals in DatosAGuardar.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Ajustes.h"

namespace juegoquiz::nrbf {

// RecordTypeEnumeration.
enum class Registro : std::uint8_t {
  Cabecera = 0x00,                // SerializationHeaderRecord
  ClaseConMiembrosYTipos = 0x05,  // ClassWithMembersAndTypes
  Texto = 0x06,                   // BinaryObjectString
  Referencia = 0x09,              // MemberReference
  Nulo = 0x0A,                    // ObjectNull
  FinMensaje = 0x0B,              // MessageEnd
  Biblioteca = 0x0C,              // BinaryLibrary
};

// BinaryTypeEnumeration: the kind of each member, as the class record declares it.
enum class TipoBinario : std::uint8_t { Primitivo = 0, Texto = 1 };

// PrimitiveTypeEnumeration.
enum class TipoPrimitivo : std::uint8_t { Booleano = 0x01, Entero32 = 0x08 };

inline constexpr std::int32_t kVersionMayor = 1;
inline constexpr std::int32_t kVersionMenor = 0;
// Header id −1 is what every writer of this format puts there; readers ignore it.
inline constexpr std::int32_t kIdCabecera = -1;

// Object ids of the stream: the save record is the root, the library comes next, and the
// counter for string records starts after both.
inline constexpr std::int32_t kIdRaiz = 1;
inline constexpr std::int32_t kIdBiblioteca = 2;
inline constexpr std::int32_t kPrimerIdTexto = 3;

inline constexpr std::string_view kNombreClase = "CargarYGuardar+DatosAGuardar";

// The library record's name: a build setting (game/Ajustes.h) so that it can be matched to the
// files on players' devices.
inline constexpr std::string_view kNombreBiblioteca = ::juegoquiz::kNombreBiblioteca;

}  // namespace juegoquiz::nrbf
