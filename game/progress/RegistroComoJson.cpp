#include "game/progress/RegistroComoJson.h"

#include <string>

#include "game/progress/GameManager.h"
#include "game/progress/Pantallas.h"
#include "game/progress/RegistroProgreso.h"

namespace juegoquiz {

nlohmann::ordered_json registroComoJson() {
  const RegistroProgreso& r = registro();
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["EstrellasGanadas"] = r.EstrellasGanadas;
  json["EstrellasPerdidas"] = r.EstrellasPerdidas;
  for (int n = 1; n <= kPreguntas; ++n) {
    const CodigoResultado& codigo = r.codigo(n);
    json[nombreCodigo(n)] = codigo ? nlohmann::ordered_json(*codigo) : nlohmann::ordered_json();
  }
  for (const BanderaLogro& bandera : kBanderasLogro)
    json[std::string(bandera.nombre)] = r.*bandera.miembro;
  for (std::size_t i = 0; i < kPantallas.size(); ++i)
    json[std::string(kPantallas[i].bandera)] = GameManager::PantallaNotada(i);
  return json;
}

}  // namespace juegoquiz
