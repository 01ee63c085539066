// The decoder on arbitrary bytes. Refusing an input is fine; anything else that goes wrong
// (a crash, a sanitizer report, an exception other than ErrorDecodificacion) is a finding.
// What loads must also survive a save: the game's own checked encoding accepts it (so the
// record is one a save can write and the decoder reads back the same), and encoding what was
// read back gives the same bytes again.
#include <cstddef>
#include <cstdint>

#include "game/persistence/Codificador.h"
#include "game/persistence/Decodificador.h"
#include "game/persistence/Errores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace juegoquiz;
  DatosAGuardar record;
  try {
    record = decodificar({data, size});
  } catch (const ErrorDecodificacion&) {
    return 0;
  }
  Bytes saved;
  try {
    saved = codificarLegible(record);
  } catch (const ErrorCodificacion&) {
    __builtin_trap();  // a record that loaded but could not be saved
  }
  const DatosAGuardar reread = decodificar(saved);
  if (!(reread == record) || codificar(reread) != saved) __builtin_trap();
  return 0;
}
