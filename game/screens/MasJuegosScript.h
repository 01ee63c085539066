// The more-games list: each operation opens the store page of one of the maker's other quiz
// apps (kMasJuegos). The operations are rows of the class's table, each bound to its app's
// page; there is no member function per app. The store host is a build setting
// (game/Ajustes.h); the scene's Android flag says whether this build has a store to open at all.
#pragma once

#include <string>
#include <string_view>

#include "host/Component.h"
#include "host/Registry.h"

namespace juegoquiz {

class MasJuegosScript : public host::Component {
 public:
  bool Android = false;

  // Android, then Q1_Brisquel ... Q5_Ylvatto.
  static host::ComponentClass tabla();

 private:
  void abrirPagina(std::string_view paquete);
};

// "https://<store host>/store/apps/details?id=<paquete>"
std::string paginaDeLaTienda(std::string_view paquete);

}  // namespace juegoquiz
