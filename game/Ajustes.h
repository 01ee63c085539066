// The game's build settings (docs/build-settings.md), and the one place their defaults are
// written. The CMake build passes a setting only when it is given (-DJUEGOQUIZ_UNLOCK_COUNT=3);
// every other compile, a plain `em++ -std=c++20 -c FILE -I.` included, takes the default here.
#pragma once

#include <cstdint>
#include <string_view>

// The display name of the module that declared the save record when the files on players'
// devices were written: every save file names it, so it must match theirs byte for byte.
#ifndef JUEGOQUIZ_LIBRARY_NAME
#define JUEGOQUIZ_LIBRARY_NAME \
  "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
#endif
// Activations of the hidden full unlock needed within one scene load.
#ifndef JUEGOQUIZ_UNLOCK_COUNT
#define JUEGOQUIZ_UNLOCK_COUNT 7
#endif
// Host of the app store pages that the more-games list opens.
#ifndef JUEGOQUIZ_STORE_HOST
#define JUEGOQUIZ_STORE_HOST "play.google.com"
#endif
// The privacy-policy page.
#ifndef JUEGOQUIZ_PRIVACY_URL
#define JUEGOQUIZ_PRIVACY_URL "https://juegoquiz.example.org/privacidad"
#endif

namespace juegoquiz {

inline constexpr std::string_view kNombreBiblioteca = JUEGOQUIZ_LIBRARY_NAME;
inline constexpr std::int32_t kActivacionesDesbloqueo = JUEGOQUIZ_UNLOCK_COUNT;
inline constexpr std::string_view kHostTienda = JUEGOQUIZ_STORE_HOST;
inline constexpr std::string_view kUrlPrivacidad = JUEGOQUIZ_PRIVACY_URL;

static_assert(kActivacionesDesbloqueo > 0, "the hidden full unlock needs a positive count");
static_assert(kUrlPrivacidad.starts_with("https://"), "the privacy page opens over https");

}  // namespace juegoquiz
