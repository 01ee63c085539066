#include "app/juegoquiz/SettingsFile.h"

#include <exception>
#include <optional>

#include "app/platform/DataFolderLock.h"
#include "host/files/WholeFiles.h"

namespace program {

std::string settingsPath(const std::string& dataFolder) {
  return dataFolder + "/" + platform::kSettingsFileName;
}

platform::Settings readSettings(host::FileSystem& files, const std::string& path,
                                const SettingsLog& log) {
  const auto ignored = [&](const std::string& why) {
    log("ignoring the window's settings: " + why);
    return platform::Settings{};
  };
  std::string text;
  try {
    const std::optional<host::FileBytes> bytes =
        host::readIfPresent(files, path, platform::kMaxSettingsBytes);
    if (!bytes) return {};
    text.assign(bytes->begin(), bytes->end());
  } catch (const std::exception& e) {
    // The file system's messages name the path, quoted.
    return ignored(e.what());
  }
  std::string why;
  const std::optional<platform::Settings> settings = platform::parseSettings(text, why);
  if (!settings) return ignored(platform::shownPath(path) + ": " + why);
  return *settings;
}

bool writeSettings(host::FileSystem& files, const std::string& path,
                   const platform::Settings& settings, const SettingsLog& log) {
  const std::string text = platform::formatSettings(settings);
  try {
    host::replaceWhole(files, path,
                       {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    return true;
  } catch (const std::exception& e) {
    log(std::string("cannot keep the window's settings: ") + e.what());
    return false;
  }
}

}  // namespace program
