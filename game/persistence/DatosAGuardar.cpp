#include "game/persistence/DatosAGuardar.h"

namespace juegoquiz {

DatosAGuardar::DatosAGuardar(const RegistroProgreso& registro)
    : EstrellasGanadas(registro.EstrellasGanadas),
      EstrellasPerdidas(registro.EstrellasPerdidas),
      CorrectaIncorrecta(registro.CorrectaIncorrecta) {
  for (std::size_t i = 0; i < kBanderasLogro.size(); ++i)
    Banderas[i] = registro.*kBanderasLogro[i].miembro;
}

DatosAGuardar DatosAGuardar::nuevaPartida() {
  DatosAGuardar datos;
  datos.CorrectaIncorrecta.fill(std::string());
  return datos;
}

void DatosAGuardar::copiarEn(RegistroProgreso& registro) const {
  registro.EstrellasGanadas = EstrellasGanadas;
  registro.EstrellasPerdidas = EstrellasPerdidas;
  registro.CorrectaIncorrecta = CorrectaIncorrecta;
  for (std::size_t i = 0; i < kBanderasLogro.size(); ++i)
    registro.*kBanderasLogro[i].miembro = Banderas[i];
}

}  // namespace juegoquiz
