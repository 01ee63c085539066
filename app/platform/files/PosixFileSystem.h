// host::FileSystem on POSIX system calls, with what a durable replace needs (fsync of the file
// before the rename and of the folder after it) and what a shared folder needs: new files made
// with O_EXCL | O_NOFOLLOW and held under flock until closed, reads that never block.
#pragma once

#include "host/Services.h"

namespace platform {

class PosixFileSystem : public host::FileSystem {
 public:
  host::EntryType type(const std::string& path) override;
  host::FileBytes readWhole(const std::string& path, std::size_t limit) override;
  std::unique_ptr<host::WritableFile> createExclusive(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void syncFolder(const std::string& folder) override;
  void remove(const std::string& path) override;
  std::vector<std::string> list(const std::string& folder) override;
  bool removeIfAbandoned(const std::string& path) override;
  host::KeepResult keepAs(const std::string& from, const std::string& to) override;
  std::uint64_t processId() override;
};

// What keepAs does where the file system has no hard links (or refuses one): the bytes read
// from the open original into a file made exclusively and flushed; a failure removes the
// part-made copy.
host::KeepResult copyFile(const std::string& from, const std::string& to);

// The one instance the programs use.
PosixFileSystem& posixFileSystem();

}  // namespace platform
