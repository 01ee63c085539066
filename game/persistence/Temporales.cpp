#include "game/persistence/Temporales.h"

#include "game/persistence/Errores.h"
#include "game/persistence/Rutas.h"

namespace juegoquiz {

namespace {

constexpr std::string_view kMarca = ".tmp-";

// Never reset, not even by a restart of the driver's process: names are not reused.
std::uint64_t numeroTemporal = 1;

// At least one decimal digit and nothing else, as std::to_string writes a 64-bit count.
bool esNumero(std::string_view s) {
  if (s.empty() || s.size() > 20) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string rutaTemporal(const std::string& ruta, std::uint64_t proceso, std::uint64_t numero) {
  return ruta + std::string(kMarca) + std::to_string(proceso) + "-" + std::to_string(numero);
}

std::uint64_t siguienteNumeroTemporal() {
  return numeroTemporal;
}

bool esTemporalDe(std::string_view nombre, std::string_view base) {
  if (nombre.size() <= base.size() + kMarca.size() || !nombre.starts_with(base)) return false;
  nombre.remove_prefix(base.size());
  if (!nombre.starts_with(kMarca)) return false;
  nombre.remove_prefix(kMarca.size());
  const auto guion = nombre.find('-');
  if (guion == std::string_view::npos) return false;
  return esNumero(nombre.substr(0, guion)) && esNumero(nombre.substr(guion + 1));
}

std::unique_ptr<host::WritableFile> crearTemporal(host::FileSystem& sistema,
                                                  const std::string& ruta, std::string& temporal) {
  for (int intento = 0; intento < kIntentosTemporal; ++intento) {
    temporal = rutaTemporal(ruta, sistema.processId(), numeroTemporal++);
    if (auto archivo = sistema.createExclusive(temporal)) return archivo;
  }
  throw ErrorArchivo("create " + citarRuta(temporal) + ": the last " +
                     std::to_string(kIntentosTemporal) +
                     " temporary names beside the file were all taken");
}

int limpiarTemporales(host::FileSystem& sistema, const std::string& ruta) {
  const std::string carpeta = carpetaDe(ruta);
  const std::string base = nombreDe(ruta);
  int borrados = 0;
  try {
    for (const auto& nombre : sistema.list(carpeta)) {
      if (!esTemporalDe(nombre, base)) continue;
      try {
        borrados += sistema.removeIfAbandoned(carpeta + "/" + nombre);
      } catch (const ErrorArchivo&) {
        // One left-over that cannot be removed does not keep the others.
      }
    }
  } catch (const ErrorArchivo&) {
    // A folder that cannot be listed: the save itself says whether the folder is usable.
  }
  return borrados;
}

}  // namespace juegoquiz
