// The platform's services: the log on standard error, a wall clock, the XDG data folder and
// the system opener for web addresses.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/Services.h"

namespace host {

class StderrLog : public Log {
 public:
  void write(std::string_view line) override;
};

// Measures the real time between frames, capped so a stall never jumps game time far ahead.
class WallClock : public Clock {
 public:
  double nextFrameLength() override;

 private:
  std::optional<std::chrono::steady_clock::time_point> last_;
};

class StoredFrameRate : public FrameRate {
 public:
  void setTarget(int fps) override { value_ = fps; }
  int target() const override { return value_; }

 private:
  int value_ = 60;
};

// $XDG_DATA_HOME/juegoquiz, else ~/.local/share/juegoquiz, unless given. The program makes
// the folder and locks it (app/common/DataFolderLock.h) before the game runs in it.
class XdgDataFolder : public DataFolder {
 public:
  explicit XdgDataFolder(std::string path);
  std::string path() const override { return path_; }

  // Where the folder is by the rule above, without creating it; nothing when no home is known
  // at all, rather than a folder relative to wherever the game happened to be started.
  static std::optional<std::string> defaultPath();
  // The rule itself. XDG_DATA_HOME counts only when absolute, as the XDG spec says; so does
  // HOME, since a relative one would land the save under the current folder too. Without
  // either, the account's home folder from the password database.
  static std::optional<std::string> pathFor(const char* xdgDataHome, const char* home,
                                            const std::optional<std::string>& accountHome);
  // The home folder the password database gives this process's user, if any.
  static std::optional<std::string> accountHome();

 private:
  std::string path_;
};

// Spawns `xdg-open URL` with the URL as one argument; no shell ever sees it. Only http and
// https addresses are handed on; anything else is logged and dropped.
class SystemUrlOpener : public UrlOpener {
 public:
  explicit SystemUrlOpener(Log& log) : log_(log) {}
  void open(std::string_view url) override;

 private:
  Log& log_;
  std::vector<int> running_;  // openers not yet reaped
};

}  // namespace host
