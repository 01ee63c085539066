#include "app/platform/files/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "host/files/Paths.h"

namespace platform {

namespace {

using host::FileError;

std::string quoted(const std::string& path) {
  return host::quotedPath(path);
}

[[noreturn]] void fail(const char* step, const std::string& path, int error) {
  throw FileError(std::string(step) + " " + quoted(path) + ": " + std::strerror(error));
}

[[noreturn]] void notRegular(const std::string& path) {
  throw FileError(quoted(path) + " is not a regular file");
}

// Closes on every way out; the result matters only where close() asks for it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes now; errno of a failed close.
  int close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }
  // Hands the descriptor on, unclosed.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// Opens the regular file at `path` for reading. Something else there is refused before any open
// where a stat can tell (opening some devices does something by itself); what changes between
// the stat and the open is opened without waiting (a FIFO with no writer, a terminal, a device
// would otherwise block the open or the read for ever) and refused by the fstat. A link to a
// regular file is followed, as a player may keep the save elsewhere. ENOENT is the caller's.
Descriptor openRegular(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) notRegular(path);
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) fail("open", path, errno);
  if (::fstat(fd.get(), &info) != 0) fail("fstat", path, errno);
  if (!S_ISREG(info.st_mode)) notRegular(path);
  return fd;
}

void writeAll(int fd, const std::string& path, const std::uint8_t* p, std::size_t left) {
  while (left > 0) {
    const ssize_t written = ::write(fd, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      fail("write", path, errno);
    }
    // Nothing written and no error: no progress can follow, so it counts as a full device.
    if (written == 0) fail("write", path, ENOSPC);
    // A short write is not an error by itself: the next write says why, if anything.
    p += written;
    left -= static_cast<std::size_t>(written);
  }
}

// Whether the name still names the file behind `fd`: a clean-up may have removed it between
// the moment it was made and the moment it was locked.
bool stillInPlace(int fd, const std::string& path) {
  struct stat open, atPath;
  if (::fstat(fd, &open) != 0 || ::lstat(path.c_str(), &atPath) != 0) return false;
  return open.st_dev == atPath.st_dev && open.st_ino == atPath.st_ino;
}

constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;

class PosixFile : public host::WritableFile {
 public:
  PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  void write(host::FileBytesView bytes) override {
    writeAll(fd_.get(), path_, bytes.data(), bytes.size());
  }

  void sync() override {
    if (::fsync(fd_.get()) != 0) fail("fsync", path_, errno);
  }

  void close() override {
    // POSIX leaves the descriptor closed even when close reports EINTR, so it is not retried.
    if (const int error = fd_.close()) fail("close", path_, error);
  }

 private:
  Descriptor fd_;
  std::string path_;
};

}  // namespace

host::KeepResult copyFile(const std::string& from, const std::string& to) {
  struct stat there;
  if (::stat(from.c_str(), &there) != 0 && errno == ENOENT) return host::KeepResult::NoSource;
  Descriptor source = openRegular(from);
  Descriptor target(::open(to.c_str(), kCreate, 0666));
  if (target.get() < 0) {
    if (errno == EEXIST) return host::KeepResult::Taken;
    fail("create", to, errno);
  }
  try {
    std::uint8_t block[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(source.get(), block, sizeof block);
      if (n < 0) {
        if (errno == EINTR) continue;
        fail("read", from, errno);
      }
      if (n == 0) break;
      writeAll(target.get(), to, block, static_cast<std::size_t>(n));
    }
    if (::fsync(target.get()) != 0) fail("fsync", to, errno);
    if (const int error = target.close()) fail("close", to, error);
  } catch (...) {
    ::unlink(to.c_str());
    throw;
  }
  return host::KeepResult::Kept;
}

host::EntryType PosixFileSystem::type(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0)
    return S_ISREG(info.st_mode) ? host::EntryType::Regular : host::EntryType::Other;
  if (errno == ENOENT || errno == ENOTDIR) return host::EntryType::None;
  fail("stat", path, errno);
}

host::FileBytes PosixFileSystem::readWhole(const std::string& path, std::size_t limit) {
  Descriptor fd = openRegular(path);
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) fail("fstat", path, errno);
  host::FileBytes bytes;
  // The size is a hint only (the file may change under us); the loop reads to the end.
  const auto size = static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0);
  bytes.resize(std::min(size, limit) + 1);
  std::size_t read = 0;
  while (read <= limit) {
    if (read == bytes.size()) bytes.resize(std::min(bytes.size() * 2, limit + 1));
    const ssize_t n = ::read(fd.get(), bytes.data() + read, bytes.size() - read);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("read", path, errno);
    }
    if (n == 0) break;
    read += static_cast<std::size_t>(n);
  }
  bytes.resize(read);
  return bytes;
}

std::unique_ptr<host::WritableFile> PosixFileSystem::createExclusive(const std::string& path) {
  // O_EXCL with O_NOFOLLOW: a file, a FIFO or a link planted at the name is EEXIST, never
  // opened, truncated or written through.
  const int made = ::open(path.c_str(), kCreate, 0666);
  if (made < 0) {
    if (errno == EEXIST) return nullptr;
    fail("create", path, errno);
  }
  Descriptor fd(made);
  // A clean-up in another process may have opened the new file before this lock: it then
  // holds the lock (and removes the file), or has removed it already.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return nullptr;
    // A file system without locks: the file is written all the same, and no clean-up can
    // lock it either, so none removes it.
  }
  if (!stillInPlace(fd.get(), path)) return nullptr;
  return std::make_unique<PosixFile>(fd.release(), path);
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) fail("rename", from, errno);
}

void PosixFileSystem::syncFolder(const std::string& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) fail("open folder", folder, errno);
  if (::fsync(fd.get()) != 0) fail("fsync folder", folder, errno);
}

void PosixFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("remove", path, errno);
}

std::vector<std::string> PosixFileSystem::list(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) fail("open folder", folder, errno);
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      if (errno != 0) fail("read folder", folder, errno);
      return names;
    }
    names.emplace_back(entry->d_name);
  }
}

bool PosixFileSystem::removeIfAbandoned(const std::string& path) {
  // Only a regular file is a writer's left-over: anything else is not opened at all. O_NOFOLLOW
  // and O_NONBLOCK cover what may take its place before the open.
  struct stat before;
  if (::lstat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return false;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ELOOP) return false;
    fail("open", path, errno);
  }
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) fail("fstat", path, errno);
  if (!S_ISREG(info.st_mode)) return false;
  // A live writer holds its lock from creation to its close, after the rename: a file this
  // lock can be taken on is one whose writer has gone. Without locks, nothing is removed.
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
  // Still the same file under that name (its writer never makes the name again).
  if (!stillInPlace(fd.get(), path)) return false;
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return false;
    fail("remove", path, errno);
  }
  return true;
}

host::KeepResult PosixFileSystem::keepAs(const std::string& from, const std::string& to) {
  if (::link(from.c_str(), to.c_str()) == 0) return host::KeepResult::Kept;
  switch (errno) {
    case EEXIST:
      return host::KeepResult::Taken;
    case ENOENT:
      // Either the file went away or the folder did; the copy tells them apart.
    case EPERM:  // no hard links on this file system, or protected_hardlinks
    case EOPNOTSUPP:
    case EXDEV:
    case EMLINK:
    case ENOSYS:
      return copyFile(from, to);
    default:
      fail("link", to, errno);
  }
}

std::uint64_t PosixFileSystem::processId() {
  return static_cast<std::uint64_t>(::getpid());
}

PosixFileSystem& posixFileSystem() {
  static PosixFileSystem files;
  return files;
}

}  // namespace platform
