// The more-games list: each operation opens the store page of one of the maker's other quiz
// apps. The store host is a build setting (JUEGOQUIZ_STORE_HOST); the scene's Android flag
// says whether this build has a store to open at all.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/Component.h"

namespace juegoquiz {

class MasJuegosScript : public host::Component {
 public:
  bool Android = false;

  void Q1_Brisquel();
  void Q2_Ondravik();
  void Q3_Fenmora();
  void Q4_Gastrelle();
  void Q5_Ylvatto();

 private:
  void abrirPaginaDe(void (MasJuegosScript::*operacion)());
};

// One row per app: the operation the scene binds, its package identifier on the store and
// the method that opens it. Registration and the methods both read this table.
struct JuegoDeLaTienda {
  std::string_view operacion;
  std::string_view paquete;
  void (MasJuegosScript::*metodo)();
};

inline constexpr std::array<JuegoDeLaTienda, 5> kMasJuegos{{
    {"Q1_Brisquel", "com.Pellovant.Brisquel", &MasJuegosScript::Q1_Brisquel},
    {"Q2_Ondravik", "com.Pellovant.Ondravik", &MasJuegosScript::Q2_Ondravik},
    {"Q3_Fenmora", "com.Pellovant.Fenmora", &MasJuegosScript::Q3_Fenmora},
    {"Q4_Gastrelle", "com.Pellovant.Gastrelle", &MasJuegosScript::Q4_Gastrelle},
    {"Q5_Ylvatto", "com.Pellovant.Ylvatto", &MasJuegosScript::Q5_Ylvatto},
}};

// "https://<store host>/store/apps/details?id=<paquete>"
std::string paginaDeLaTienda(std::string_view paquete);

}  // namespace juegoquiz
