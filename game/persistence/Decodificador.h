// Reads one save record from the bytes of a file. The bytes are untrusted: the reader never
// recurses, never sizes a buffer from a length the input does not hold, and fills a local
// DatosAGuardar that reaches the caller only when the whole stream has been read, so a bad
// file changes nothing.
//
// What loads:
//   - every stream the encoder writes, and what the files on devices hold beyond that: the
//     same text in several string records under different ids, a reference to any string
//     record earlier in the stream, any nonzero flag byte (true);
//   - the 136 members in any order, matched by name;
//   - any library name, and up to 16 library records before the class record: the class name
//     identifies the record, and a library name that differs from the build setting must not
//     turn a player's progress into a new game.
// What fails (ErrorDecodificacion, with the offset):
//   - anything that is not a well-formed stream: an empty file, one over 16 MiB, a cut-off one,
//     bytes after MessageEnd, a header other than version 1.0, a string that is not UTF-8;
//   - codes that hold more than kTextoMaximoCodigos bytes of text in all, references counted
//     at the length of their text: a 16 MiB file could otherwise make the same text 125 times
//     over (2 GiB in memory), and a record within that bound always saves within the file
//     bound, so whatever loads can be saved again;
//   - a root that is absent or is not a ClassWithMembersAndTypes record of class
//     CargarYGuardar+DatosAGuardar whose id is the header's root id;
//   - a member missing, repeated, unknown, or of another type than the layout's (counters
//     Int32, codes String, flags Boolean): such a record is not one this game wrote, and
//     guessing at it could mix a new game into real progress;
//   - values in other record kinds than ObjectNull, BinaryObjectString and a MemberReference
//     to an earlier string; an object id that is not positive or is used twice; any record
//     between the last value and MessageEnd.
#pragma once

#include "game/persistence/Bytes.h"
#include "game/persistence/DatosAGuardar.h"
#include "game/persistence/Limites.h"

namespace juegoquiz {

// Throws ErrorDecodificacion when the bytes are not a save record.
DatosAGuardar decodificar(VistaBytes bytes);

}  // namespace juegoquiz
