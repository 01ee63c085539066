// An in-memory host::FileSystem for tests: names point at nodes the way a real folder's entries
// point at inodes (an open handle writes to its node whatever its name becomes, a rename moves
// the node, a hard link shares it), writers hold a lock until they close, every call is
// journaled, open handles are counted, and any single step can be made to fail once, the way
// a real device fails (no space, I/O error, permission denied, a write cut off part-way).
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/Services.h"

namespace testing_support {

enum class Step {
  Type,  // the type test that tells a file from none
  Read,
  Create,
  Write,
  ShortWrite,  // half of the bytes reach the file, then the device is full
  Sync,
  Close,
  Rename,
  SyncFolder,
  Remove,
  List,
  RemoveIfAbandoned,
  Keep,
};

enum class NodeKind { Regular, Fifo, Folder };

struct Node {
  host::FileBytes bytes;
  NodeKind kind = NodeKind::Regular;
  bool locked = false;  // a writer has it open
};

// The folder's entries by full path, with what tests mostly need: the bytes under a name.
class Entries {
 public:
  // The bytes of the regular file at `path`, made empty when there is none.
  host::FileBytes& operator[](const std::string& path) {
    auto& node = nodes_[path];
    if (!node) node = std::make_shared<Node>();
    return node->bytes;
  }
  const host::FileBytes& at(const std::string& path) const { return nodes_.at(path)->bytes; }
  std::size_t count(const std::string& path) const { return nodes_.count(path); }
  bool empty() const { return nodes_.empty(); }
  void clear() { nodes_.clear(); }
  void erase(const std::string& path) { nodes_.erase(path); }

  std::shared_ptr<Node> node(const std::string& path) const {
    const auto it = nodes_.find(path);
    return it == nodes_.end() ? nullptr : it->second;
  }
  void put(const std::string& path, std::shared_ptr<Node> node) { nodes_[path] = std::move(node); }
  std::vector<std::string> paths() const {
    std::vector<std::string> all;
    for (const auto& [path, node] : nodes_) all.push_back(path);
    return all;
  }

 private:
  std::map<std::string, std::shared_ptr<Node>> nodes_;
};

class FakeFileSystem : public host::FileSystem {
 public:
  Entries files;
  std::vector<std::string> journal;  // "create x", "write x 4827", "fsync x", ...
  int openFiles = 0;
  std::uint64_t pid = 1;

  // The next call of `step` throws host::FileError with `reason`; later calls succeed again.
  void failOnce(Step step, std::string reason) { failures_[step] = std::move(reason); }
  // Every call of `step` fails until told otherwise.
  void failAlways(Step step, std::string reason) {
    failures_[step] = reason;
    always_.insert(step);
  }
  void heal() {
    failures_.clear();
    always_.clear();
  }

  // Something other than a regular file at `path`.
  void plant(const std::string& path, NodeKind kind) {
    auto node = std::make_shared<Node>();
    node->kind = kind;
    files.put(path, std::move(node));
  }
  // The paths that start with `prefix`.
  std::vector<std::string> withPrefix(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& p : files.paths())
      if (p.rfind(prefix, 0) == 0) found.push_back(p);
    return found;
  }

  host::EntryType type(const std::string& path) override {
    journal.push_back("stat " + path);
    check(Step::Type, path);
    const auto node = files.node(path);
    if (!node) return host::EntryType::None;
    return node->kind == NodeKind::Regular ? host::EntryType::Regular : host::EntryType::Other;
  }

  host::FileBytes readWhole(const std::string& path, std::size_t limit) override {
    journal.push_back("read " + path);
    check(Step::Read, path);
    const auto node = files.node(path);
    if (!node) throw host::FileError("open " + path + ": No such file or directory");
    if (node->kind != NodeKind::Regular) throw host::FileError(path + " is not a regular file");
    const std::size_t n = std::min(node->bytes.size(), limit + 1);
    return host::FileBytes(node->bytes.begin(),
                           node->bytes.begin() + static_cast<std::ptrdiff_t>(n));
  }

  std::unique_ptr<host::WritableFile> createExclusive(const std::string& path) override {
    journal.push_back("create " + path);
    check(Step::Create, path);
    if (files.node(path)) return nullptr;
    auto node = std::make_shared<Node>();
    node->locked = true;
    files.put(path, node);
    return std::make_unique<File>(*this, path, std::move(node));
  }

  void rename(const std::string& from, const std::string& to) override {
    journal.push_back("rename " + from + " " + to);
    check(Step::Rename, from);
    auto node = files.node(from);
    if (!node) throw host::FileError("rename " + from + ": No such file or directory");
    if (const auto target = files.node(to); target && target->kind == NodeKind::Folder)
      throw host::FileError("rename " + from + ": Is a directory");
    files.erase(from);
    files.put(to, std::move(node));
  }

  void syncFolder(const std::string& folder) override {
    journal.push_back("fsync folder " + folder);
    check(Step::SyncFolder, folder);
  }

  void remove(const std::string& path) override {
    journal.push_back("remove " + path);
    check(Step::Remove, path);
    files.erase(path);
  }

  std::vector<std::string> list(const std::string& folder) override {
    journal.push_back("list " + folder);
    check(Step::List, folder);
    std::vector<std::string> names;
    for (const auto& path : files.paths()) {
      if (path.rfind(folder + "/", 0) != 0) continue;
      const std::string name = path.substr(folder.size() + 1);
      if (name.find('/') == std::string::npos) names.push_back(name);
    }
    return names;
  }

  bool removeIfAbandoned(const std::string& path) override {
    journal.push_back("remove if unused " + path);
    check(Step::RemoveIfAbandoned, path);
    const auto node = files.node(path);
    if (!node || node->kind != NodeKind::Regular || node->locked) return false;
    files.erase(path);
    return true;
  }

  host::KeepResult keepAs(const std::string& from, const std::string& to) override {
    journal.push_back("link " + from + " " + to);
    check(Step::Keep, to);
    if (files.node(to)) return host::KeepResult::Taken;
    auto node = files.node(from);
    if (!node) return host::KeepResult::NoSource;
    files.put(to, std::move(node));
    return host::KeepResult::Kept;
  }

  std::uint64_t processId() override { return pid; }

 private:
  class File : public host::WritableFile {
   public:
    File(FakeFileSystem& fs, std::string path, std::shared_ptr<Node> node)
        : fs_(fs), path_(std::move(path)), node_(std::move(node)) {
      ++fs_.openFiles;
    }
    ~File() override {
      if (open_) release();
    }
    void write(host::FileBytesView bytes) override {
      fs_.journal.push_back("write " + path_ + " " + std::to_string(bytes.size()));
      auto& content = node_->bytes;
      if (fs_.mustFail(Step::ShortWrite)) {
        content.insert(content.end(), bytes.begin(), bytes.begin() + bytes.size() / 2);
        fs_.check(Step::ShortWrite, path_);
      }
      fs_.check(Step::Write, path_);
      content.insert(content.end(), bytes.begin(), bytes.end());
    }
    void sync() override {
      fs_.journal.push_back("fsync " + path_);
      fs_.check(Step::Sync, path_);
    }
    void close() override {
      fs_.journal.push_back("close " + path_);
      release();
      fs_.check(Step::Close, path_);
    }

   private:
    void release() {
      open_ = false;
      node_->locked = false;
      --fs_.openFiles;
    }

    FakeFileSystem& fs_;
    std::string path_;
    std::shared_ptr<Node> node_;
    bool open_ = true;
  };

  bool mustFail(Step step) const { return failures_.count(step) > 0; }

  void check(Step step, const std::string& path) {
    const auto it = failures_.find(step);
    if (it == failures_.end()) return;
    const std::string reason = it->second;
    if (!always_.count(step)) failures_.erase(it);
    throw host::FileError(path + ": " + reason);
  }

  std::map<Step, std::string> failures_;
  std::set<Step> always_;
};

}  // namespace testing_support
