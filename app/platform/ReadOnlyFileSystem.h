// A file system that reads through another and refuses every write, for a game that plays on a
// data folder it cannot own (its lock file cannot be made or is not what it should be): the
// player's progress still loads, but nothing is written there, so a second game that does hold
// the folder can never have its save replaced by this one's. Each refused step is a FileError
// that says why, which the save component's failure path logs.
#pragma once

#include <string>
#include <utility>

#include "host/Services.h"

namespace platform {

class ReadOnlyFileSystem : public host::FileSystem {
 public:
  // `reason` ends every refusal: "saving is off: <reason>".
  ReadOnlyFileSystem(host::FileSystem& reads, std::string reason)
      : reads_(reads), reason_(std::move(reason)) {}

  host::EntryType type(const std::string& path) override { return reads_.type(path); }
  host::FileBytes readWhole(const std::string& path, std::size_t limit) override {
    return reads_.readWhole(path, limit);
  }
  std::vector<std::string> list(const std::string& folder) override { return reads_.list(folder); }
  std::uint64_t processId() override { return reads_.processId(); }

  std::unique_ptr<host::WritableFile> createExclusive(const std::string& path) override {
    refuse("create", path);
  }
  void rename(const std::string& from, const std::string&) override { refuse("rename", from); }
  void syncFolder(const std::string& folder) override { refuse("sync", folder); }
  void remove(const std::string& path) override { refuse("remove", path); }
  bool removeIfAbandoned(const std::string& path) override { refuse("remove", path); }
  host::KeepResult keepAs(const std::string& from, const std::string&) override {
    refuse("keep", from);
  }

 private:
  [[noreturn]] void refuse(const char* step, const std::string& path) const;

  host::FileSystem& reads_;
  std::string reason_;
};

}  // namespace platform
