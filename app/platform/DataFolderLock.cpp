#include "app/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <utility>

#include "app/common/ExitCodes.h"
#include "host/Echo.h"

namespace platform {

namespace {

// Room for a folder several levels deep; a longer one is cut, the cut counted.
constexpr std::size_t kPathShown = 200;

// mkdir -p: 0 or the errno that stopped it.
int makeFolders(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  struct stat info;
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT) return errno;
  if (const auto slash = folder.rfind('/'); slash != std::string::npos && slash > 0) {
    if (const int error = makeFolders(folder.substr(0, slash))) return error;
  }
  // EEXIST: made meanwhile by someone else, or not a folder, which opening the lock file tells.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

long readHolder(int fd) {
  char text[24] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  long pid = 0;
  if (n <= 0) return 0;
  const auto [end, error] = std::from_chars(text, text + n, pid);
  return error == std::errc() && pid > 0 ? pid : 0;
}

void writeHolder(int fd) {
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Only for the message of a game turned away: a full disk here costs nothing but the pid.
  if (::ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
  }
}

}  // namespace

std::string shownPath(std::string_view path) {
  std::string echoed = host::echo(path, kPathShown);
  const bool plain = echoed.size() == path.size() + 2 && echoed.compare(1, path.size(), path) == 0;
  return plain ? std::string(path) : echoed;
}

DataFolderLock DataFolderLock::take(const std::string& folder) {
  DataFolderLock lock(folder);
  if (folder.empty()) {
    lock.reason_ = "no folder given";
    return lock;
  }
  if (const int error = makeFolders(folder)) {
    lock.reason_ = std::strerror(error);
    return lock;
  }
  const std::string name = kLockFileName;
  const std::string file = folder + "/" + name;
  // O_NOFOLLOW: a planted link must not lead the lock, or the pid written into it, elsewhere.
  // O_NONBLOCK: a planted FIFO must not hang the start.
  const int fd =
      ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd < 0) {
    const int error = errno;
    lock.reason_ = error == ELOOP    ? name + " is a symbolic link"
                   : error == EISDIR ? name + " is a folder"
                                     : "cannot open " + name + ": " + std::strerror(error);
    return lock;
  }
  lock.fd_ = fd;
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    lock.reason_ = std::strerror(errno);
    return lock;
  }
  if (!S_ISREG(info.st_mode)) {
    lock.reason_ = name + " is not a regular file";
    return lock;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      lock.state_ = State::InUse;
      lock.holder_ = readHolder(fd);
    } else {
      lock.reason_ = "cannot lock " + name + ": " + std::strerror(errno);
    }
    return lock;
  }
  lock.state_ = State::Held;
  // A second name for the file is somebody else's file: lock it, but write nothing into it.
  if (info.st_nlink == 1) writeHolder(fd);
  return lock;
}

DataFolderLock DataFolderLock::probe(const std::string& folder) {
  DataFolderLock lock(folder);
  lock.state_ = State::Held;
  const std::string file = (folder.empty() ? std::string(".") : folder) + "/" + kLockFileName;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return lock;
  struct stat info;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      lock.state_ = State::InUse;
      lock.holder_ = readHolder(fd);
    }
  }
  ::close(fd);  // releases a lock taken only to ask
  return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : folder_(std::move(other.folder_)),
      state_(other.state_),
      reason_(std::move(other.reason_)),
      holder_(other.holder_),
      fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    folder_ = std::move(other.folder_);
    state_ = other.state_;
    reason_ = std::move(other.reason_);
    holder_ = other.holder_;
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  // Closing the descriptor releases the lock; the file stays for the next game.
  if (fd_ >= 0) ::close(fd_);
}

std::string DataFolderLock::message() const {
  switch (state_) {
    case State::Held:
      return {};
    case State::InUse:
      return shownPath(folder_) + " is already open in another JuegoQuiz" +
             (holder_ > 0 ? " (pid " + std::to_string(holder_) + ")" : std::string());
    case State::Unusable:
      break;
  }
  return "cannot use the data folder " + shownPath(folder_) + ": " + reason_;
}

int DataFolderLock::exitCode() const {
  switch (state_) {
    case State::Held:
      return app::kExitOk;
    case State::InUse:
      return app::kExitInUse;
    case State::Unusable:
      break;
  }
  return app::kExitFailed;
}

}  // namespace platform
