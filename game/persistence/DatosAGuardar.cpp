#include "game/persistence/DatosAGuardar.h"

namespace juegoquiz {

DatosAGuardar::DatosAGuardar(const RegistroProgreso& registro)
    : EstrellasGanadas(registro.EstrellasGanadas),
      EstrellasPerdidas(registro.EstrellasPerdidas),
      CorrectaIncorrecta(registro.CorrectaIncorrecta) {
  Banderas = registro.Logros;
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
  registro.Logros = Banderas;
}

}  // namespace juegoquiz
