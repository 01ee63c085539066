// The save record as one MS-NRBF stream, byte for byte as the files on players' devices:
// header, the library record, the class record of CargarYGuardar+DatosAGuardar with its 136
// members and their types, the values, MessageEnd (layout: docs/save-file.md).
#pragma once

#include "game/persistence/Bytes.h"
#include "game/persistence/DatosAGuardar.h"

namespace juegoquiz {

Bytes codificar(const DatosAGuardar& datos);

// The same, for bytes about to become a file: made sure to be a stream the decoder reads back
// as `datos`. A record that would not (a code that is not UTF-8, more code text than the
// decoder takes) throws ErrorCodificacion naming the member or the size, so that neither a
// save nor the save tool writes a file the game then refuses.
Bytes codificarLegible(const DatosAGuardar& datos);
// The same into a buffer the caller keeps, so that a caller saving often allocates once.
void codificarEn(const DatosAGuardar& datos, Bytes& salida);

// Everything before the values: the same in every file this build writes, disposicion::kValores
// bytes (4,183 with the usual library name).
VistaBytes prefijoCanonico();

}  // namespace juegoquiz
