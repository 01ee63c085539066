// The data folder's file system in the browser: the POSIX one (emscripten's POSIX layer over
// an IDBFS mount, a copy in memory of what the browser keeps in IndexedDB), wrapped so that
// every change of a file that has to outlive the page is handed to the page's storage, which
// writes the folder back to IndexedDB, reads it back and reports it saved only then.
//
// What is handed on: the target of every rename (a save replaces datos.dat by renaming its
// new temporary file over it), every second name keepAs made (a damaged save kept aside), and
// every removal (so that IndexedDB drops the file too). The steps themselves, their checks and
// their failures are the wrapped file system's: a step that throws hands nothing on.
#pragma once

#include <functional>
#include <string>

#include "host/Services.h"

namespace web {

class PersistingFileSystem : public host::FileSystem {
 public:
  using Persist = std::function<void(const std::string& path)>;

  PersistingFileSystem(host::FileSystem& files, Persist persist)
      : files_(files), persist_(std::move(persist)) {}

  host::EntryType type(const std::string& path) override { return files_.type(path); }
  host::FileBytes readWhole(const std::string& path, std::size_t limit) override {
    return files_.readWhole(path, limit);
  }
  std::unique_ptr<host::WritableFile> createExclusive(const std::string& path) override {
    return files_.createExclusive(path);
  }
  void rename(const std::string& from, const std::string& to) override;
  void syncFolder(const std::string& folder) override { files_.syncFolder(folder); }
  void remove(const std::string& path) override;
  std::vector<std::string> list(const std::string& folder) override { return files_.list(folder); }
  bool removeIfAbandoned(const std::string& path) override;
  host::KeepResult keepAs(const std::string& from, const std::string& to) override;
  std::uint64_t processId() override { return files_.processId(); }

 private:
  host::FileSystem& files_;
  Persist persist_;
};

}  // namespace web
