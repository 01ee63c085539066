// Answer recording. Every valid code counts, even for a question already answered: what stops
// a second answer is the cover shown here, not a test of the recorded code.
#include "game/progress/CodigoRespuesta.h"
#include "game/progress/Contador.h"
#include "game/progress/GameManager.h"
#include "game/progress/RegistroProgreso.h"
#include "game/progress/TiposDeRespuesta.h"

namespace juegoquiz {

void GameManager::Respuesta(std::optional<std::string_view> TipoDeRespuesta) {
  if (!TipoDeRespuesta) return;
  const std::optional<CodigoRespuesta> codigo = leerCodigoRespuesta(*TipoDeRespuesta);
  if (!codigo) return;  // not one of the 250 codes: ignored, nothing saved

  const auto& tipo = codigo->correcta ? kCorrecta : kIncorrecta;
  const auto i = static_cast<std::size_t>(codigo->numero - 1);
  RegistroProgreso& r = registro();
  std::int32_t& contador = r.*tipo.contador;
  ++contador;
  escribirContador(this->*tipo.etiqueta, contador);
  (this->*tipo.marca)[i].setShown(true);
  (this->*tipo.cubierta)[i].setShown(true);
  r.codigo(codigo->numero) = std::string(tipo.codigo);
  guardar();
}

}  // namespace juegoquiz
