#include "app/juegoquiz/GameHooks.h"

#include "app/juegoquiz/WindowedGame.h"
#include "game/Juego.h"
#include "game/progress/RegistroComoJson.h"
#include "game/progress/RegistroProgreso.h"
#include "input/FrontEndLink.h"

namespace program {

driver::GameHooks gameHooks() {
  driver::GameHooks hooks;
  hooks.registerComponents = [](host::Registry& registry) {
    juegoquiz::declararClases(registry);
    input::declareFrontEndLink(registry);
  };
  // The game writes its record straight into the driver's dump.
  hooks.record = juegoquiz::escribirRegistro;
  hooks.saves = juegoquiz::guardadosHechos;
  hooks.resetProcess = juegoquiz::reiniciarProceso;
  hooks.screenshot = pngScreenshot();
  return hooks;
}

}  // namespace program
