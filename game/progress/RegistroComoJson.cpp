#include "game/progress/RegistroComoJson.h"

#include "game/persistence/DatosAGuardar.h"
#include "game/persistence/DatosJson.h"
#include "game/progress/GameManager.h"
#include "game/progress/Pantallas.h"
#include "game/progress/RegistroProgreso.h"

namespace juegoquiz {

std::string registroComoJson() {
  EscritorJson json;
  json.abrirObjeto();
  escribirMiembros(json, DatosAGuardar(registro()));
  for (std::size_t i = 0; i < kPantallas.size(); ++i)
    json.clave(kPantallas[i].pantalla.bandera).booleano(GameManager::PantallaNotada(i));
  json.cerrarObjeto();
  return json.soltar();
}

}  // namespace juegoquiz
