// The app's persistent data folder: $XDG_DATA_HOME/juegoquiz, else ~/.local/share/juegoquiz,
// unless given. The program makes the folder and locks it (DataFolderLock.h) before the game
// runs in it.
#pragma once

#include <optional>
#include <string>

#include "host/Services.h"

namespace platform {

class XdgDataFolder : public host::DataFolder {
 public:
  explicit XdgDataFolder(std::string path);
  std::string path() const override { return path_; }

  // Where the folder is by the rule above, without creating it; nothing when no home is known
  // at all, rather than a folder relative to wherever the game happened to be started.
  static std::optional<std::string> defaultPath();
  // The rule itself. XDG_DATA_HOME counts only when absolute, as the XDG base-directory rules say;
  // so does HOME, since a relative one would land the save under the current folder too. Without
  // either, the account's home folder from the password database.
  static std::optional<std::string> pathFor(const char* xdgDataHome, const char* home,
                                            const std::optional<std::string>& accountHome);
  // The home folder the password database gives this process's user, if any.
  static std::optional<std::string> accountHome();

 private:
  std::string path_;
};

}  // namespace platform
