#include "app/juegoquiz/WindowedGame.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/common/ExitCodes.h"
#include "app/frontend/Screenshot.h"
#include "app/frontend/Window.h"
#include "app/juegoquiz/SettingsFile.h"
#include "app/platform/DataFolderLock.h"
#include "app/platform/ReadOnlyFileSystem.h"
#include "app/platform/StderrLog.h"
#include "app/platform/StoredFrameRate.h"
#include "app/platform/SystemUrlOpener.h"
#include "app/platform/XdgDataFolder.h"
#include "app/platform/files/PosixFileSystem.h"
#include "host/Echo.h"
#include "host/FramePlan.h"
#include "host/Host.h"
#include "host/SceneLoader.h"
#include "input/FrontEndLink.h"

namespace program {

namespace {

// The game's clock in the window: each frame lasts as long as the wall time since the last
// one, within the bounds host::FrameClock keeps (a wait for timed work ends when it is due,
// however long the window rested). The loop sets it before each frame.
class WindowClock : public host::Clock {
 public:
  void set(double seconds) { next_ = seconds; }
  double nextFrameLength() override { return next_; }

 private:
  double next_ = host::FrameClock::kFirstStep;
};

double nowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool hasObject(const std::vector<host::ObjectDoc>& objects, std::string_view name) {
  for (const host::ObjectDoc& o : objects)
    if (o.name == name || hasObject(o.children, name)) return true;
  return false;
}

void pressNamed(host::Host& game, const std::string& name) {
  host::SceneObject* object = game.find(name);
  if (object && object->button() && object->shownInHierarchy()) {
    game.press(*object);
    return;
  }
  std::cerr << "juegoquiz: --press " << host::echo(name) << ": not a shown button now; passed over"
            << std::endl;
}

// The window's answers to the scene's requests (input/FrontEndLink.h): the sound switch and
// the folder the save lives in. Export, import and updates are the page's; the window passes
// over them, and the scene draws their controls only where the page gives their values.
class WindowFrontEnd : public host::FrontEnd {
 public:
  std::function<void()> switchSound;
  std::function<void()> openSaveFolder;

  void request(std::string_view name) override {
    if (name == input::kSwitchSound && switchSound) switchSound();
    if (name == input::kOpenSaveFolder && openSaveFolder) openSaveFolder();
  }
};

// The system's browser and file manager, through xdg-open.
class SystemOpener final : public WindowOpener {
 public:
  explicit SystemOpener(host::Log& log) : urls_(log) {}
  void open(std::string_view url) override { urls_.open(url); }
  void openFolder(const std::string& path) override { urls_.openFolder(path); }

 private:
  platform::SystemUrlOpener urls_;
};

// What the loop keeps between frames; `keepSettings` writes the settings back.
class Play {
 public:
  Play(frontend::Window& window, host::Host& game, WindowClock& clock, WindowFrontEnd& frontEnd,
       const WindowRun& run, bool muted, std::function<void()> keepSettings)
      : window_(window),
        game_(game),
        clock_(clock),
        run_(run),
        muted_(muted),
        keepSettings_(std::move(keepSettings)) {
    frontEnd.switchSound = [this] { switchSound(); };
  }

  int loop() {
    showSound();
    return window_.run({.tap = [this](host::Vec2 p) { game_.tap(p); },
                        .key = [this](host::Key k) { game_.key(k); },
                        .frame = [this]() -> const host::DrawList& { return frame(); },
                        .sink = nullptr,
                        .activity = [this] { return activity(); },
                        .mute = [this] { switchSound(); },
                        .pointer = [this](const frontend::PointerEvent& e) { point(e); }});
  }

 private:
  frontend::Window& window_;
  host::Host& game_;
  WindowClock& clock_;
  const WindowRun& run_;
  bool muted_;
  std::function<void()> keepSettings_;

  host::DrawList list_;
  host::FrameClock frameClock_;
  long frames_ = 0;
  std::size_t pressed_ = 0;
  bool worked_ = false;

  void point(const frontend::PointerEvent& e) {
    using Kind = frontend::PointerEvent::Kind;
    if (e.kind == Kind::Down)
      game_.pointerDown(e.point);
    else if (e.kind == Kind::Up)
      game_.pointerUp(e.point);
    if (e.kind == Kind::Up && e.touch)
      game_.pointerMove({-1, -1});  // a lifted finger hovers nowhere
    else
      game_.pointerMove(e.point);
  }

  // M, or the scene's sound button (its request), whichever the player used.
  void switchSound() {
    muted_ = !muted_;
    showSound();
    keepSettings_();
  }

  void showSound() {
    window_.audio().setMuted(muted_);
    game_.setValue(input::kMuted, muted_ ? "1" : "");
  }

  const host::DrawList& frame() {
    if (pressed_ < run_.presses.size()) pressNamed(game_, run_.presses[pressed_++]);
    const std::optional<double> due = game_.nextWork();
    clock_.set(frameClock_.step(nowMs(), game_.time(), due));
    game_.runFrame();
    worked_ = due && *due <= game_.time();
    game_.setWide(draw::suitsWide(window_.outputSize()));
    game_.buildDrawList(list_);
    if (run_.probe) run_.probe({game_, window_, list_});
    if (run_.frameLimit > 0 && ++frames_ >= run_.frameLimit) {
      // This frame is still drawn and presented; the loop ends after it.
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
    return list_;
  }

  host::FrameState activity() const {
    host::FrameState s;
    s.animating = game_.animating();
    // A frame limit runs frames back to back, and so do presses still to come.
    s.worked = worked_ || run_.frameLimit > 0 || pressed_ < run_.presses.size();
    s.time = game_.time();
    s.nextWork = game_.nextWork();
    return s;
  }
};

void reportLastFrameClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "first-frame %lld%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
}

// Every --press names an object of the scene; else one line, and false.
bool pressesNameObjects(const host::SceneDoc& scene, const WindowRun& run) {
  for (const std::string& name : run.presses) {
    if (!hasObject(scene.objects, name)) {
      std::cerr << "juegoquiz: --press " << host::echo(name) << ": the scene has no such object"
                << std::endl;
      return false;
    }
  }
  return true;
}

// Another game holds the folder: said on standard error and, for a person, in a box.
int refuseFolderInUse(const platform::DataFolderLock& lock, const WindowRun& run) {
  std::cerr << "juegoquiz: " << lock.message() << std::endl;
  // Started from a desktop menu, nobody reads standard error. A measurement or a test
  // (--quit-after-frames) must never wait for a person to close a box.
  if (run.frameLimit == 0) frontend::showMessageBox(lock.message());
  return app::kExitInUse;
}

void logSettings(std::string_view line) {
  std::cerr << "juegoquiz: " << line << std::endl;
}

// The window at the place it was left, if the settings remember one.
auto openWindow(host::Vec2 canvas, const platform::Settings& remembered) {
  frontend::WindowOptions options;
  options.canvas = canvas;
  if (remembered.window)
    options.place = frontend::PixelBox{remembered.window->x, remembered.window->y,
                                       remembered.window->width, remembered.window->height};
  return frontend::Window::open(options);
}

}  // namespace

int playInWindow(const host::Registry& registry, const std::string& sceneText,
                 const std::string& sceneName, const std::string& dataFolder,
                 const WindowRun& run) {
  // Check the scene before a window opens, so a bad file fails fast and plainly.
  return playInWindow(registry, host::parseScene(sceneText, sceneName, registry), dataFolder, run);
}

int playInWindow(const host::Registry& registry, host::SceneDoc scene,
                 const std::string& dataFolder, const WindowRun& run) {
  if (!pressesNameObjects(scene, run)) return app::kExitUsage;

  // Held until the game ends: a second game on this folder does not start.
  const platform::DataFolderLock lock = platform::DataFolderLock::take(dataFolder);
  if (lock.state() == platform::DataFolderLock::State::InUse) return refuseFolderInUse(lock, run);
  // A folder that cannot be used does not stop the game, but nothing it wins is kept: said
  // once on standard error, and on screen for as long as the game runs.
  std::string notice;
  host::FileSystem* files = &platform::posixFileSystem();
  // Progress already there still loads; nothing is written to a folder this game does not hold.
  platform::ReadOnlyFileSystem readOnly(platform::posixFileSystem(), lock.reason());
  if (lock.state() == platform::DataFolderLock::State::Unusable) {
    std::cerr << "juegoquiz: " << lock.message() << "; playing without saving" << std::endl;
    notice = "No se puede guardar: " + host::echo(dataFolder, 40) + ": " + lock.reason();
    files = &readOnly;
  }

  const std::string settingsFile = settingsPath(dataFolder);
  const platform::Settings remembered = readSettings(*files, settingsFile, logSettings);
  std::unique_ptr<frontend::Window> opened;
  frontend::Window* window = run.window;
  if (!window) {
    opened = openWindow(scene.canvas, remembered);
    if (!opened) return app::kExitFailed;
    window = opened.get();
  }

  platform::StderrLog log;
  WindowClock clock;
  platform::StoredFrameRate frameRate;
  platform::XdgDataFolder folder(dataFolder);
  SystemOpener system(log);
  WindowOpener& urls = run.opener ? *run.opener : system;
  WindowFrontEnd frontEnd;
  frontEnd.openSaveFolder = [&] { urls.openFolder(dataFolder); };
  host::Services services{&log,  &clock,           &frameRate, &folder,
                          &urls, &window->audio(), files,      &frontEnd};

  host::Host game(registry, services);
  // What the scene shows of the window's own state: where the save lives, and why nothing is
  // kept when that is so.
  game.setValue(input::kSaveFolder, platform::shownPath(dataFolder));
  game.setValue(input::kStorageProblem, notice);
  // Less motion, when the player's settings ask for it: the scene's transitions fade.
  if (remembered.reducedMotion.value_or(false)) game.setValue(input::kReducedMotion, "1");
  const std::string name = scene.name;
  game.addScene(std::move(scene));
  game.loadScene(name);

  platform::Settings kept = remembered;
  // Only the game that holds the folder writes in it, and only what changed.
  const auto keepSettings = [&] {
    platform::Settings now;
    const frontend::PixelBox box = window->place();
    now.window = platform::WindowBox{box.x, box.y, box.w, box.h};
    now.muted = window->audio().muted();
    now.reducedMotion = remembered.reducedMotion;  // the player's own; the game never changes it
    if (!lock.held() || now == kept) return;
    if (writeSettings(*files, settingsFile, now, logSettings)) kept = now;
  };
  Play play(*window, game, clock, frontEnd, run, run.mute || remembered.muted.value_or(false),
            keepSettings);
  const int code = play.loop();
  // bench/startup.sh reads when the last frame was presented, before the teardown.
  if (run.frameLimit > 0 && std::getenv("JUEGOQUIZ_FIRST_FRAME_CLOCK")) reportLastFrameClock();
  keepSettings();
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
