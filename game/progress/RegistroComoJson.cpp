#include "game/progress/RegistroComoJson.h"

#include "game/persistence/DatosAGuardar.h"
#include "game/persistence/DatosJson.h"
#include "game/progress/GameManager.h"
#include "game/progress/Pantallas.h"
#include "game/progress/RegistroProgreso.h"

namespace juegoquiz {

void escribirRegistro(host::json::JsonWriter& json) {
  json.openObject();
  escribirMiembros(json, DatosAGuardar(registro()));
  for (std::size_t i = 0; i < kPantallas.size(); ++i)
    json.key(kPantallas[i].pantalla.bandera).boolean(GameManager::PantallaNotada(i));
  json.closeObject();
}

std::string registroComoJson() {
  host::json::JsonWriter json;
  escribirRegistro(json);
  return json.take();
}

}  // namespace juegoquiz
