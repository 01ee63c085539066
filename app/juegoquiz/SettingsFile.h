// The window's settings file in the data folder (app/platform/Settings.h for its text): read
// once when the window opens, written when the sound is switched and when the window closes.
// It is replaced as the save is, through the save's own replace (a temporary file beside it,
// flushed, renamed over it): a crash or a full disk leaves the previous file whole. Reading
// never stops the game: a file that is missing gives nothing, and one that cannot be read, is
// not a regular file (a FIFO is never waited on) or is damaged gives nothing with one line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/platform/Settings.h"
#include "host/Services.h"

namespace program {

using SettingsLog = std::function<void(std::string_view)>;

std::string settingsPath(const std::string& dataFolder);

platform::Settings readSettings(host::FileSystem& files, const std::string& path,
                                const SettingsLog& log);
// False after one line in `log` when it could not be written; the old file is then as it was.
bool writeSettings(host::FileSystem& files, const std::string& path,
                   const platform::Settings& settings, const SettingsLog& log);

}  // namespace program
