// The windowed game: the SDL2 front end wired to a host running the game, with the real
// services (wall clock, XDG data folder, system URL opener, SDL audio).
#pragma once

#include <functional>
#include <string>

#include "host/DrawList.h"
#include "host/Registry.h"

namespace program {

// Plays until the window closes, or after `frameLimit` frames are presented when it is above
// 0 (start-up measurements and smoke tests). Without a display: one line on standard error,
// non-zero. Takes the data folder's lock first: exit code kExitInUse when another game has
// it (and a message box unless frameLimit is set); a folder that cannot be used plays on without
// saving, with a notice on screen.
int playInWindow(const host::Registry& registry, const std::string& sceneText,
                 const std::string& sceneName, const std::string& dataFolder, long frameLimit = 0);

// The driver's screenshot: the frame drawn by the software renderer into a PNG.
std::function<void(const host::DrawList&, const std::string&)> pngScreenshot();

}  // namespace program
