#include "game/persistence/MiembrosGuardados.h"

namespace juegoquiz {

namespace {

std::array<MiembroGuardado, kMiembrosGuardados> armarLista() {
  std::array<MiembroGuardado, kMiembrosGuardados> lista;
  std::size_t p = 0;
  lista[p++] = {std::string(kNombresContadores[0]), TipoMiembro::Contador,
                &DatosAGuardar::EstrellasGanadas};
  lista[p++] = {std::string(kNombresContadores[1]), TipoMiembro::Contador,
                &DatosAGuardar::EstrellasPerdidas};
  for (int n = 1; n <= kPreguntas; ++n)
    lista[p++] = {nombreCodigo(n), TipoMiembro::Codigo, nullptr, static_cast<std::size_t>(n - 1)};
  for (std::size_t i = 0; i < kLogros.size(); ++i)
    lista[p++] = {std::string(kLogros[i].bandera), TipoMiembro::Bandera, nullptr, i};
  return lista;
}

}  // namespace

const std::array<MiembroGuardado, kMiembrosGuardados>& miembrosGuardados() {
  static const auto lista = armarLista();
  return lista;
}

}  // namespace juegoquiz
