#include "app/juegoquiz/WindowedGame.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "app/common/ExitCodes.h"
#include "app/frontend/Screenshot.h"
#include "app/frontend/Window.h"
#include "app/juegoquiz/SaveNotice.h"
#include "app/platform/DataFolderLock.h"
#include "app/platform/PosixFileSystem.h"
#include "app/platform/ReadOnlyFileSystem.h"
#include "app/platform/StderrLog.h"
#include "app/platform/StoredFrameRate.h"
#include "app/platform/SystemUrlOpener.h"
#include "app/platform/WallClock.h"
#include "app/platform/XdgDataFolder.h"
#include "host/Host.h"
#include "host/SceneLoader.h"

namespace program {

namespace {

// The window's loop over the game's frames, with the save notice on top when there is one.
int runFrames(frontend::Window& window, host::Host& game, const std::string& notice,
              long frameLimit) {
  host::DrawList list;
  long frames = 0;
  return window.run({.tap = [&](host::Vec2 p) { game.tap(p); },
                     .key = [&](host::Key k) { game.key(k); },
                     .frame = [&]() -> const host::DrawList& {
                       game.runFrame();
                       game.buildDrawList(list);
                       if (!notice.empty()) drawSaveNotice(list, notice);
                       if (frameLimit > 0 && ++frames >= frameLimit) {
                         // This frame is still drawn and presented; the loop ends after it.
                         SDL_Event quit{};
                         quit.type = SDL_QUIT;
                         SDL_PushEvent(&quit);
                       }
                       return list;
                     }});
}

void reportLastFrameClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "first-frame %lld%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
}

}  // namespace

int playInWindow(const host::Registry& registry, const std::string& sceneText,
                 const std::string& sceneName, const std::string& dataFolder, long frameLimit) {
  // Check the scene before a window opens, so a bad file fails fast and plainly.
  host::SceneDoc scene = host::parseScene(sceneText, sceneName, registry);

  // Held until the game ends: a second game on this folder does not start.
  const platform::DataFolderLock lock = platform::DataFolderLock::take(dataFolder);
  if (lock.state() == platform::DataFolderLock::State::InUse) {
    std::cerr << "juegoquiz: " << lock.message() << std::endl;
    // Started from a desktop menu, nobody reads standard error. A measurement or a test
    // (--quit-after-frames) must never wait for a person to close a box.
    if (frameLimit == 0) frontend::showMessageBox(lock.message());
    return app::kExitInUse;
  }
  // A folder that cannot be used does not stop the game, but nothing it wins is kept: said
  // once on standard error, and on screen for as long as the game runs.
  std::string notice;
  host::FileSystem* files = &platform::posixFileSystem();
  // Progress already there still loads; nothing is written to a folder this game does not hold.
  platform::ReadOnlyFileSystem readOnly(platform::posixFileSystem(), lock.reason());
  if (lock.state() == platform::DataFolderLock::State::Unusable) {
    std::cerr << "juegoquiz: " << lock.message() << "; playing without saving" << std::endl;
    notice = saveNoticeText(dataFolder, lock.reason());
    files = &readOnly;
  }

  auto window = frontend::Window::open({.canvas = scene.canvas});
  if (!window) return app::kExitFailed;

  platform::StderrLog log;
  platform::WallClock clock;
  platform::StoredFrameRate frameRate;
  platform::XdgDataFolder folder(dataFolder);
  platform::SystemUrlOpener urls(log);
  host::Services services{&log, &clock, &frameRate, &folder, &urls, &window->audio(), files};

  host::Host game(registry, services);
  const std::string name = scene.name;
  game.addScene(std::move(scene));
  game.loadScene(name);
  const int code = runFrames(*window, game, notice, frameLimit);
  // bench/startup.sh reads when the last frame was presented, before the teardown.
  if (frameLimit > 0 && std::getenv("JUEGOQUIZ_FIRST_FRAME_CLOCK")) reportLastFrameClock();
  return code;
}

std::function<void(const host::DrawList&, const std::string&)> pngScreenshot() {
  return [](const host::DrawList& list, const std::string& path) {
    std::string error;
    if (!frontend::saveScreenshot(list, path, 1.0f, error))
      throw std::runtime_error("cannot write " + platform::shownPath(path) + ": " + error);
  };
}

}  // namespace program
