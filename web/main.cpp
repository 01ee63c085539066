// The browser's entry point: the page calls main once the data folder and the fonts are in
// place, then the exported functions below (web/Bridge.h says when and with what). Every one
// of them catches what C++ throws and writes it to the console, and the game goes on, as the
// desktop's host does with a failing component; a failure at start-up leaves no game, and the
// page says so.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "web/Bridge.h"
#include "web/WebGame.h"

namespace {

std::unique_ptr<web::WebGame> game;

void say(std::string_view line) {
  std::fprintf(stderr, "juegoquiz: %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stderr);
}

template <class R, class F>
R guarded(const char* what, R otherwise, F&& f) {
  try {
    return f();
  } catch (const std::exception& e) {
    say(std::string(what) + " failed: " + e.what());
  } catch (...) {
    say(std::string(what) + " failed");
  }
  return otherwise;
}

}  // namespace

int main(int argc, char** argv) {
  return guarded("start-up", 1, [&] {
    std::string dataFolder = "/data";
    bool muted = false;
    for (int i = 1; i < argc; ++i) {
      if (std::string_view(argv[i]) == "--data-dir" && i + 1 < argc) dataFolder = argv[i + 1];
      if (std::string_view(argv[i]) == "--mute") muted = true;
    }
    game = std::make_unique<web::WebGame>(dataFolder, "/assets/fonts", muted);
    return 0;
  });
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void jq_resize(int width, int height) {
  guarded("resize", 0, [&] {
    if (game) game->resize(width, height);
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE double jq_frame(double nowMs) {
  return guarded("frame", -1.0, [&] { return game ? game->frame(nowMs) : -1.0; });
}

EMSCRIPTEN_KEEPALIVE void jq_redraw() {
  guarded("redraw", 0, [&] {
    if (game) game->redraw();
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE void jq_pointer(int kind, int id, float x, float y) {
  guarded("pointer", 0, [&] {
    if (game) game->pointer(kind, id, x, y);
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int jq_key(const char* key, int modifiers) {
  return guarded("key", 0, [&] { return game && key && game->key(key, modifiers) ? 1 : 0; });
}

EMSCRIPTEN_KEEPALIVE int jq_import(const std::uint8_t* bytes, int length) {
  return guarded("import", 0, [&] {
    if (!game || !bytes || length < 0) return 0;
    std::string why;
    if (game->import({bytes, static_cast<std::size_t>(length)}, why)) {
      say("import: offered to the player");
      return 1;
    }
    say("import refused: " + why);
    game->setValue("notice",
                   "Ese archivo no es una partida de JuegoQuiz: no se ha importado. Tu partida "
                   "sigue como estaba.");
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE void jq_restart() {
  guarded("restart", 0, [&] {
    if (game) game->restart();
    return 0;
  });
}

EMSCRIPTEN_KEEPALIVE int jq_back() {
  return guarded("back", 0, [&] { return game && game->back() ? 1 : 0; });
}

EMSCRIPTEN_KEEPALIVE void jq_set_value(const char* name, const char* text) {
  guarded("value", 0, [&] {
    if (game && name && text) game->setValue(name, text);
    return 0;
  });
}

// Valid until the next call: the page copies it at once.
EMSCRIPTEN_KEEPALIVE const char* jq_value(const char* name) {
  static std::string text;
  text = guarded("value", std::string(),
                 [&] { return game && name ? game->value(name) : std::string(); });
  return text.c_str();
}

// Valid until the next call: the page copies it at once.
EMSCRIPTEN_KEEPALIVE const char* jq_drawn() {
  static std::string names;
  names = guarded("drawn", std::string(), [&] { return game ? game->drawn() : std::string(); });
  return names.c_str();
}

EMSCRIPTEN_KEEPALIVE void jq_insets(int top, int right, int bottom, int left) {
  guarded("insets", 0, [&] {
    if (game) game->setInsets({top, right, bottom, left});
    return 0;
  });
}

}  // extern "C"
