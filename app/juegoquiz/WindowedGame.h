// The windowed game: the SDL2 front end wired to a host running the game, with the real
// services (the window's clock, XDG data folder, system URL opener, SDL audio), the window's
// settings file (SettingsFile.h) and the sound switch (input/MuteControl.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/DrawList.h"
#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "host/Services.h"

namespace frontend {
class Window;
}
namespace host {
class Host;
}

namespace program {

// What the window opens outside the game when the player asks: web addresses (the game's
// links) and the folder the save lives in (the save panel's "Abrir la carpeta"). The program's
// own hands both to the system (xdg-open).
class WindowOpener : public host::UrlOpener {
 public:
  virtual void openFolder(const std::string& path) = 0;
};

// What WindowRun::probe is shown after each frame: the game as it stands, the window, and
// the frame's draw list as the window is about to draw it.
struct WindowProbe {
  const host::Host& game;
  frontend::Window& window;
  const host::DrawList& drawn;
};

struct WindowRun {
  // Above 0: the window closes after this many frames, run back to back at the frame rate
  // without resting (start-up measurements and smoke tests).
  long frameLimit = 0;
  // Buttons pressed one a frame from the first frame on, by object name, as the driver's
  // `press` does (measurements that need the game in a state: bench/idle.sh).
  std::vector<std::string> presses;
  // Start with the sound off (--mute), whatever the settings file says.
  bool mute = false;

  // The seam of tests and measurements, which the program leaves unset: the game plays as it
  // always does, and only what is named here is swapped.
  // After each frame, before it is drawn: reads what the player sees, and pushes the events
  // the next frame's pump delivers as a player's (wake-ups included, since a resting window
  // waits for one).
  std::function<void(const WindowProbe&)> probe = nullptr;
  // Instead of the system's opener, so that a test opens nothing on the desktop.
  WindowOpener* opener = nullptr;
  // Play in this window, already open, instead of opening one where the settings say: many
  // games, one after another, in one window. The settings file is still read and written.
  frontend::Window* window = nullptr;
};

// Plays until the window closes. Without a display: one line on standard error, non-zero.
// Takes the data folder's lock first: exit code kExitInUse when another game has it (and a
// message box unless frameLimit is set); a folder that cannot be used plays on without saving,
// with a notice on screen, and its settings file is read but never written. A name in
// `presses` that the scene lacks: kExitUsage before the window opens.
int playInWindow(const host::Registry& registry, const std::string& sceneText,
                 const std::string& sceneName, const std::string& dataFolder,
                 const WindowRun& run = {});
// The same with the scene already read (host::parseScene against `registry`), for a test that
// plays many games of one scene without reading it each time.
int playInWindow(const host::Registry& registry, host::SceneDoc scene,
                 const std::string& dataFolder, const WindowRun& run = {});

// The driver's screenshot: the frame drawn by the software renderer into a PNG.
std::function<void(const host::DrawList&, const std::string&)> pngScreenshot();

}  // namespace program
