// The host's services: the only way host and game reach the platform. Each has a real
// implementation in app/platform/ and a recording or fake one for tests and the headless driver
// (host/RecordingServices.h; the tests' FakeFileSystem).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/Elements.h"
#include "host/Failure.h"

namespace host {

class Log {
 public:
  virtual ~Log() = default;
  virtual void write(std::string_view line) = 0;
};

// How long the next frame lasts, in seconds of game time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nextFrameLength() = 0;
};

class FrameRate {
 public:
  virtual ~FrameRate() = default;
  virtual void setTarget(int framesPerSecond) = 0;
  virtual int target() const = 0;
};

class DataFolder {
 public:
  virtual ~DataFolder() = default;
  // The app's persistent data folder, without a trailing separator.
  virtual std::string path() const = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(std::string_view url) = 0;
};

// The front end that runs the game (the window, the page, the driver), as the scene's controls
// reach it: a button's binding {"request": NAME} asks it for NAME (switch the sound, download the
// save, open the folder it lives in). Each front end answers the requests it offers and passes
// over the others; what it has to show the player it gives back as values (Host::setValue),
// which the scene draws. The names are declared in the registry (host/Registry.h).
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual void request(std::string_view name) = 0;
};

// ---- The file system ----
//
// The file operations a save file needs, and nothing more: the game's persistence runs on the
// POSIX implementation (app/platform/files/PosixFileSystem.h), and tests put a fake in its place
// that can fail any single step. What is built on them (paths, temporary files, replacing a
// whole file) is in host/files/. Every failure throws FileError; an open file is closed by its
// handle's destructor, so no failure leaves one open.
//
// Only regular files are read or written. Whatever else may sit at a path (a FIFO, a device,
// a folder, a link planted where a new file is to be made) is refused, never waited on and
// never written through.

// A file-system step failed: the message names the step, the path and the system's reason.
class FileError : public Failure {
 public:
  using Failure::Failure;
};

using FileBytes = std::vector<std::uint8_t>;
using FileBytesView = std::span<const std::uint8_t>;

// A file created for writing, new, and held locked until it is closed, so that no clean-up of
// left-over temporary files removes it while its writer lives. Closing it is a step of its own
// because closing can fail (a deferred write error); the destructor closes a file still open
// and ignores the result, since it only runs on the way out of a failure already thrown.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // All of `bytes`, or throws.
  virtual void write(FileBytesView bytes) = 0;
  // Down to the storage device, so that what follows (a rename) cannot overtake it.
  virtual void sync() = 0;
  virtual void close() = 0;
};

// What a path names, links followed.
enum class EntryType {
  None,  // nothing (or a link to nothing)
  Regular,
  Other,  // a folder, a FIFO, a device, a socket
};

// The outcome of giving a file's bytes a second name.
enum class KeepResult {
  Kept,
  NoSource,  // there was no file to keep
  Taken,     // something is already at the new name; nothing was done
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // None only when the path is known to name nothing; a fault that hides the answer (a folder
  // that cannot be searched, an I/O error) throws, because "no file" starts a new game.
  virtual EntryType type(const std::string& path) = 0;
  // Opens an existing regular file without waiting on it and reads it whole; reads no more
  // than `limit` + 1 bytes, so a caller can tell a file too large for what it expects without
  // holding it all. Anything but a regular file throws ("... is not a regular file").
  virtual FileBytes readWhole(const std::string& path, std::size_t limit) = 0;
  // Creates a new regular file at `path`, locked while the handle is open. Nothing that is
  // already there is opened, truncated or followed: when the name is taken (by a file, a
  // link, anything) the result is nullptr and the caller picks another name.
  virtual std::unique_ptr<WritableFile> createExclusive(const std::string& path) = 0;
  // Puts `from` in the place of `to` in one step: readers see the old file or the new one.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  // Makes the renames and new names inside `folder` durable.
  virtual void syncFolder(const std::string& folder) = 0;
  // Removes the file; one that is not there is no failure.
  virtual void remove(const std::string& path) = 0;

  // The names in `folder`, in no particular order.
  virtual std::vector<std::string> list(const std::string& folder) = 0;
  // Removes the regular file at `path` unless a writer holds it locked; true if it did.
  // Anything else at the path (a link, a FIFO) and a file in use are left alone.
  virtual bool removeIfAbandoned(const std::string& path) = 0;
  // Gives the bytes of the file at `from` a second name, `to`, made exclusively: a hard link
  // where the file system has them, else a copy flushed to the device.
  virtual KeepResult keepAs(const std::string& from, const std::string& to) = 0;

  // This process among the ones that may write into the same folder, for names of temporary
  // files that no other writer uses.
  virtual std::uint64_t processId() = 0;
};

// The set a host runs with. The host does not own them; any may be missing, and whoever uses
// one checks for it first.
struct Services {
  Log* log = nullptr;
  Clock* clock = nullptr;
  FrameRate* frameRate = nullptr;
  DataFolder* dataFolder = nullptr;
  UrlOpener* urls = nullptr;
  AudioSink* audio = nullptr;
  FileSystem* files = nullptr;
  FrontEnd* frontEnd = nullptr;
};

}  // namespace host
