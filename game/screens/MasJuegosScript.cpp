/*
 * Turns each row of kMasJuegos into a named operation that opens a store address built from the
 * row's package.
 */
#include "game/screens/MasJuegosScript.h"

#include "game/Ajustes.h"
#include "game/TablasDelJuego.h"
#include "host/Host.h"

namespace juegoquiz {

namespace {
constexpr std::string_view kRutaDetalles = "/store/apps/details?id=";
}  // namespace

std::string paginaDeLaTienda(std::string_view paquete) {
  std::string url = "https://";
  url.append(kHostTienda).append(kRutaDetalles).append(paquete);
  return url;
}

void MasJuegosScript::abrirPagina(std::string_view paquete) {
  // With the flag off, or no opener in the host, the request ends silently.
  if (!Android) return;
  if (host::UrlOpener* navegador = host().services().urls)
    navegador->open(paginaDeLaTienda(paquete));
}

host::ComponentClass MasJuegosScript::tabla() {
  host::ClassBuilder<MasJuegosScript> clase("MasJuegosScript");
  clase.field("Android", &MasJuegosScript::Android);
  // The lambda keeps a reference to the row and runs after the loop has ended, so the loop
  // variable must stay a reference: a copy would dangle.
  for (const JuegoDeLaTienda& juego : kMasJuegos)
    clase.method(std::string(juego.operacion),
                 [&juego](MasJuegosScript& s) { s.abrirPagina(juego.paquete); });
  return clase.build();
}

}  // namespace juegoquiz
