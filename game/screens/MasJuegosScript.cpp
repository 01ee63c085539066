#include "game/screens/MasJuegosScript.h"

#include "host/Host.h"

namespace juegoquiz {

namespace {
constexpr std::string_view kHostTienda = JUEGOQUIZ_STORE_HOST;
constexpr std::string_view kRutaDetalles = "/store/apps/details?id=";
}  // namespace

std::string paginaDeLaTienda(std::string_view paquete) {
  std::string url = "https://";
  url.append(kHostTienda).append(kRutaDetalles).append(paquete);
  return url;
}

void MasJuegosScript::Q1_Brisquel() {
  abrirPaginaDe(&MasJuegosScript::Q1_Brisquel);
}
void MasJuegosScript::Q2_Ondravik() {
  abrirPaginaDe(&MasJuegosScript::Q2_Ondravik);
}
void MasJuegosScript::Q3_Fenmora() {
  abrirPaginaDe(&MasJuegosScript::Q3_Fenmora);
}
void MasJuegosScript::Q4_Gastrelle() {
  abrirPaginaDe(&MasJuegosScript::Q4_Gastrelle);
}
void MasJuegosScript::Q5_Ylvatto() {
  abrirPaginaDe(&MasJuegosScript::Q5_Ylvatto);
}

void MasJuegosScript::abrirPaginaDe(void (MasJuegosScript::*operacion)()) {
  if (!Android) return;
  host::UrlOpener* navegador = host().services().urls;
  if (!navegador) return;
  for (const JuegoDeLaTienda& juego : kMasJuegos)
    if (juego.metodo == operacion) navegador->open(paginaDeLaTienda(juego.paquete));
}

}  // namespace juegoquiz
