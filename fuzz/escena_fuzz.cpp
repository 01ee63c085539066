// Scene documents are outside input too (--scene, --check-scene): whatever the bytes, the
// loader either returns a scene or throws SceneError, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/Juego.h"
#include "host/Failure.h"
#include "host/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const host::Registry registry = [] {
    host::Registry r;
    juegoquiz::registrarComponentes(r);
    return r;
  }();
  try {
    host::parseScene(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                     registry);
  } catch (const host::SceneError&) {
  }
  return 0;
}
