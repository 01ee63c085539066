// What the POSIX file system (app/platform/files/PosixFileSystem) does on emscripten's POSIX layer,
// over its in-memory file system, which the page's IDBFS mount is: every step a save takes,
// checked where emscripten's layer differs from Linux's or might. Run by node at test time
// (web.posix_file_system); one line a check, exit 1 when one fails.
//
//   O_EXCL      a new file is made only where nothing is
//   fsync       of a file and of its folder succeed (nothing to flush in memory)
//   link        has no hard links (EMLINK): keepAs copies, and tells taken from missing
//   flock       a writer's left-over is removed by the next save; whether a lock held by one
//               descriptor keeps another out is printed ("info"): in the page one game writes at
//               a time (the page's Web Lock), and a save cleans up before it makes its own file
//   rename      replaces the old file whole
// and the save component's own load and save, on them, from a new game to a reload.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "app/platform/files/PosixFileSystem.h"
#include "game/persistence/CargarYGuardar.h"
#include "game/progress/RegistroProgreso.h"
#include "host/files/TemporaryFiles.h"

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok" : "FAILED", what.c_str());
  if (!ok) ++failures;
}

host::FileBytes bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

std::string text(const host::FileBytes& b) {
  return {b.begin(), b.end()};
}

// Exclusive creation, syncs, reading back, keeping a copy, replacing by rename.
void filesAndRenames(platform::PosixFileSystem& fs, const std::string& folder) {
  auto first = fs.createExclusive(folder + "/a");
  check(first != nullptr, "O_EXCL: a new name is made");
  check(fs.createExclusive(folder + "/a") == nullptr, "O_EXCL: a name taken is refused");
  first->write(bytes("uno"));
  first->sync();
  first->close();
  fs.syncFolder(folder);
  check(true, "fsync of the file and of the folder");
  check(text(fs.readWhole(folder + "/a", 100)) == "uno", "the bytes read back");

  check(fs.keepAs(folder + "/a", folder + "/b") == host::KeepResult::Kept,
        "keepAs without hard links: a copy");
  check(text(fs.readWhole(folder + "/b", 100)) == "uno", "the copy holds the bytes");
  check(fs.keepAs(folder + "/a", folder + "/b") == host::KeepResult::Taken, "keepAs: taken");
  check(fs.keepAs(folder + "/none", folder + "/c") == host::KeepResult::NoSource,
        "keepAs: nothing to keep");

  auto second = fs.createExclusive(folder + "/n");
  second->write(bytes("dos"));
  second->sync();
  fs.rename(folder + "/n", folder + "/a");
  second->close();
  check(text(fs.readWhole(folder + "/a", 100)) == "dos", "rename replaces the old file whole");
  check(fs.type(folder) == host::EntryType::Other &&
            fs.type(folder + "/a") == host::EntryType::Regular,
        "a folder is not a file");
}

// What flock does here, and a writer's left-over cleared by the next save.
void leftOvers(platform::PosixFileSystem& fs, const std::string& folder) {
  {
    const std::string held = folder + "/held";
    auto writer = fs.createExclusive(held);
    const bool removed = fs.removeIfAbandoned(held);
    std::printf("info flock: a file held by its writer is %s\n",
                removed ? "not kept out of the clean-up (flock grants every lock here)"
                        : "kept out of the clean-up (flock holds)");
    writer->close();
  }

  // A writer's left-over, as a page closed part-way through a save leaves it.
  const std::string save = folder + "/datos.dat";
  const std::string left = host::temporaryPath(save, 9, 1);
  auto abandoned = fs.createExclusive(left);
  abandoned->write(bytes("medio"));
  abandoned->close();
  juegoquiz::CargarYGuardar::cargarDesde(save, fs, nullptr);
  juegoquiz::registro().EstrellasGanadas = 7;
  juegoquiz::CargarYGuardar::guardarEn(save, fs, nullptr);
  check(fs.type(left) == host::EntryType::None,
        "flock: a writer's left-over goes at the next save");
  bool onlySave = true;
  for (const std::string& name : fs.list(folder))
    if (host::isTemporaryOf(name, "datos.dat")) onlySave = false;
  check(onlySave, "no temporary file is left by a save");
  juegoquiz::reiniciarProceso();
  juegoquiz::CargarYGuardar::cargarDesde(save, fs, nullptr);
  check(juegoquiz::registro().EstrellasGanadas == 7, "a new process loads what was saved");
}

}  // namespace

int main() {
  platform::PosixFileSystem fs;
  const std::string folder = "/data";
  ::mkdir(folder.c_str(), 0700);
  try {
    filesAndRenames(fs, folder);
    leftOvers(fs, folder);
  } catch (const std::exception& e) {
    check(false, std::string("threw: ") + e.what());
  }
  return failures == 0 ? 0 : 1;
}
