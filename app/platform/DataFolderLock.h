// The data folder made ready for one game: created when missing, then locked, so that a second
// JuegoQuiz on the same folder does not start. Two games on one folder would each save their
// own record over the other's, and the player would lose whatever the other game had won.
//
// The lock is an flock on juegoquiz.lock in the folder, taken without waiting and held by an
// open descriptor for as long as the DataFolderLock lives. It ends with the process however the
// process ends (closed, killed, crashed), so no stale lock is ever left for anyone to clear. The
// file stays in the folder; it holds the holder's pid, read only to tell a second game who has
// the folder, never to decide anything.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace platform {

inline constexpr const char* kLockFileName = "juegoquiz.lock";

class DataFolderLock {
 public:
  enum class State {
    Held,      // this process has the folder
    InUse,     // another process holds the lock
    Unusable,  // the folder cannot be made or the lock file cannot be opened: no saving there
  };

  // Creates the folder (and its parents, 0700 as the XDG base-directory rules ask) when missing,
  // then takes the lock. Never waits and never throws but for memory.
  static DataFolderLock take(const std::string& folder);
  // Whether a game holds `folder` now, for a tool about to write into it: InUse (with the
  // holder's pid when known) or Held when nobody does, this one included. Creates nothing and
  // takes nothing: a folder without a lock file has no game.
  static DataFolderLock probe(const std::string& folder);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  const std::string& folder() const { return folder_; }
  // Unusable: why, in a few words ("Permission denied", "juegoquiz.lock is not a regular file").
  const std::string& reason() const { return reason_; }
  // InUse: the pid the holder wrote into the file; 0 when it is not known.
  long holder() const { return holder_; }

  // One line for standard error, without the program's prefix; empty when held. The folder is
  // shown by shownPath.
  std::string message() const;
  // What a program that cannot go on exits with: kExitInUse or kExitFailed (kExitOk if held).
  int exitCode() const;

 private:
  explicit DataFolderLock(std::string folder) : folder_(std::move(folder)) {}

  std::string folder_;
  State state_ = State::Unusable;
  std::string reason_;
  long holder_ = 0;
  int fd_ = -1;
};

// A path (or any name the user gave) as messages show it: as given when host::echo would only
// put it in quotes, so that plain names read plainly; otherwise as host::echo shows it,
// escaped and cut, with room for a deep folder.
std::string shownPath(std::string_view path);

}  // namespace platform
