// The decoder on arbitrary bytes. Refusing an input is fine; anything else that goes wrong
// (a crash, a sanitizer report, an exception other than ErrorDecodificacion) is a finding.
// What loads must also survive a save: it encodes, decodes back to the same record, and
// encodes again to the same bytes.
#include <cstddef>
#include <cstdint>

#include "game/persistence/Codificador.h"
#include "game/persistence/Decodificador.h"
#include "game/persistence/Errores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace juegoquiz;
  DatosAGuardar datos;
  try {
    datos = decodificar({data, size});
  } catch (const ErrorDecodificacion&) {
    return 0;
  }
  const Bytes guardado = codificar(datos);
  const DatosAGuardar releido = decodificar(guardado);
  if (!(releido == datos) || codificar(releido) != guardado) __builtin_trap();
  return 0;
}
