// The windowed game: the SDL2 front end wired to a host running the game, with the real
// services (the window's clock, XDG data folder, system URL opener, SDL audio), the window's
// settings file (SettingsFile.h) and the sound switch (input/MuteControl.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/DrawList.h"
#include "host/Registry.h"

namespace program {

struct WindowRun {
  // Above 0: the window closes after this many frames, run back to back at the frame rate
  // without resting (start-up measurements and smoke tests).
  long frameLimit = 0;
  // Buttons pressed one a frame from the first frame on, by object name, as the driver's
  // `press` does (measurements that need the game in a state: bench/idle.sh).
  std::vector<std::string> presses;
  // Start with the sound off (--mute), whatever the settings file says.
  bool mute = false;
};

// Plays until the window closes. Without a display: one line on standard error, non-zero.
// Takes the data folder's lock first: exit code kExitInUse when another game has it (and a
// message box unless frameLimit is set); a folder that cannot be used plays on without saving,
// with a notice on screen, and its settings file is read but never written. A name in
// `presses` that the scene lacks: kExitUsage before the window opens.
int playInWindow(const host::Registry& registry, const std::string& sceneText,
                 const std::string& sceneName, const std::string& dataFolder,
                 const WindowRun& run = {});

// The driver's screenshot: the frame drawn by the software renderer into a PNG.
std::function<void(const host::DrawList&, const std::string&)> pngScreenshot();

}  // namespace program
