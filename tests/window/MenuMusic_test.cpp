// The menu's music in the real window, as a player meets it: the SDL2 window on an X server of
// the test's own, the game's own loop (program::playInWindow) on the embedded scene, and the
// player's keys and clicks pushed into SDL's event queue. The music loops while the main menu
// shows, stops on the next screen and comes back with the menu; M and the menu's sound button
// silence it, and switched on again on the menu it plays again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frontend/Window.h"
#include "app/juegoquiz/SettingsFile.h"
#include "app/juegoquiz/WindowedGame.h"
#include "app/platform/Settings.h"
#include "draw/Letterbox.h"
#include "game/Juego.h"
#include "game/progress/RegistroProgreso.h"
#include "host/Host.h"
#include "host/SceneLoader.h"
#include "input/FrontEndLink.h"
#include "sound/Music.h"
#include "tests/support/ScratchFolder.h"
#include "tests/window/OwnXServer.h"

namespace {

using window_tests::keepLoadedLibrariesLoaded;
using window_tests::OwnXServer;

// What the player does next, once what the step waits for holds.
struct Step {
  std::string what;  // what is waited for, as a failure names it
  std::function<bool(const program::WindowProbe&)> until;
  std::function<void(const program::WindowProbe&)> then;
};

bool menuShown(const program::WindowProbe& p) {
  const host::SceneObject* menu = p.game.find("MenuPrincipal");
  return menu && menu->shownInHierarchy();
}

bool musicPlays(const program::WindowProbe& p) {
  return p.window.audio().looping() == sound::kMenuMusic;
}

void key(const program::WindowProbe& p, SDL_Keycode code) {
  SDL_Event e{};
  e.key.windowID = SDL_GetWindowID(p.window.sdlWindow());
  e.key.keysym.sym = code;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
}

// A mouse click at the centre of `name`, at the window point where the letterbox draws it.
void click(const program::WindowProbe& p, const std::string& name) {
  const host::SceneObject* target = p.game.find(name);
  if (!target) {
    ADD_FAILURE() << "no object " << name << " to click";
    return;
  }
  const host::Vec2 out = p.window.outputSize();
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(p.window.sdlWindow(), &ww, &wh);
  const draw::Letterbox box =
      draw::Letterbox::fit(p.drawn.canvas, static_cast<int>(out.x), static_cast<int>(out.y));
  const host::Vec2 px = box.toOutput(target->rect().centre());
  SDL_Event e{};
  e.button.windowID = SDL_GetWindowID(p.window.sdlWindow());
  e.button.button = SDL_BUTTON_LEFT;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(px.x * static_cast<float>(ww) / out.x);
  e.button.y = static_cast<int>(px.y * static_cast<float>(wh) / out.y);
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    e.type = type;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
}

class MenuMusic : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    xServer_ = std::make_unique<OwnXServer>();
    skipped_ = xServer_->start();
    if (!skipped_.empty()) return;
    window_tests::sdlOnOwnXServer(*xServer_);
    frontend::WindowOptions options;
    options.place = frontend::PixelBox{40, 60, 300, 460};
    window_ = frontend::openWindow(options);
    if (!window_) {
      skipped_ = "no window";
      return;
    }
    keepLoadedLibrariesLoaded();
  }
  static void TearDownTestSuite() {
    window_.reset();
    xServer_.reset();
  }
  void SetUp() override {
    if (!skipped_.empty()) GTEST_SKIP() << "no X server for the window: " << skipped_;
  }

  // Plays the steps in the window, each once what it waits for holds, on a new game with the
  // sound on.
  void play(std::vector<Step> steps) {
    testing_support::ScratchFolder folder("menu-music");
    platform::Settings settings;
    const frontend::PixelBox box = window_->place();
    settings.window = platform::WindowBox{box.x, box.y, box.w, box.h};
    settings.muted = false;
    std::ofstream(program::settingsPath(folder.path().string()))
        << platform::formatSettings(settings);
    juegoquiz::reiniciarProceso();
    host::Registry registry;
    juegoquiz::declararClases(registry);
    input::declareFrontEndLink(registry);
    const host::SceneDoc scene = host::parseScene(juegoquiz::kEscenaEnJson, "JuegoQuiz", registry);

    std::size_t next = 0;
    long waited = 0;
    program::WindowRun run;
    run.window = window_.get();
    run.probe = [&](const program::WindowProbe& p) {
      if (next < steps.size() && steps[next].until(p)) {
        if (steps[next].then) steps[next].then(p);
        ++next;
        waited = 0;
      } else if (next < steps.size() && ++waited > kMostFrames) {
        ADD_FAILURE() << "never: " << steps[next].what;
        next = steps.size();
      }
      SDL_Delay(10);  // time passes for the screens' transitions
      SDL_Event e{};
      e.type = next >= steps.size() ? SDL_QUIT : SDL_USEREVENT;  // a resting window waits
      SDL_PushEvent(&e);
    };
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(program::playInWindow(registry, scene, folder.path().string(), run), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    EXPECT_EQ(next, steps.size()) << "the game in the window stopped before its last step";
  }

  static constexpr long kMostFrames = 300;
  static inline std::unique_ptr<OwnXServer> xServer_;
  static inline std::string skipped_;
  static inline std::unique_ptr<frontend::Window> window_;
};

TEST_F(MenuMusic, LoopsOnTheMenuAndStopsOnTheNextScreen) {
  play({
      {"the menu plays the music", [](auto& p) { return menuShown(p) && musicPlays(p); },
       [](auto& p) { click(p, "BotonJugar"); }},
      {"the level selector, without the music",
       [](auto& p) { return !menuShown(p) && !musicPlays(p); },
       [](auto& p) { key(p, SDLK_ESCAPE); }},
      {"back on the menu, the music again", [](auto& p) { return menuShown(p) && musicPlays(p); },
       nullptr},
  });
}

TEST_F(MenuMusic, TheSoundSwitchSilencesItAndBringsItBack) {
  const auto silent = [](const program::WindowProbe& p) {
    return p.window.audio().muted() && p.window.audio().looping().empty();
  };
  const auto playing = [](const program::WindowProbe& p) {
    return !p.window.audio().muted() && musicPlays(p);
  };
  play({
      {"the menu plays the music", playing, [](auto& p) { key(p, SDLK_m); }},
      {"M silences it", silent, [](auto& p) { key(p, SDLK_m); }},
      {"M again brings it back", playing, [](auto& p) { click(p, "BotonSonido"); }},
      {"the sound button silences it", silent, [](auto& p) { click(p, "BotonJugar"); }},
      {"off, the next screen is silent too",
       [silent](auto& p) { return !menuShown(p) && silent(p); },
       [](auto& p) { key(p, SDLK_ESCAPE); }},
      {"back on the menu, still silent", [silent](auto& p) { return menuShown(p) && silent(p); },
       [](auto& p) { click(p, "BotonSonido"); }},
      {"the sound button brings it back", playing, nullptr},
  });
}

}  // namespace
