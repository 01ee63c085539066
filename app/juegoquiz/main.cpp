// juegoquiz: the game. With no options it opens the window and plays; --headless runs the
// driver on standard input or a script; --check-scene only checks a scene file. Exit codes:
// app/common/ExitCodes.h (docs/exit-codes.md).
#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/common/ExitCodes.h"
#include "app/common/StandardOutput.h"
#include "app/driver/Driver.h"
#include "app/juegoquiz/GameHooks.h"
#include "app/juegoquiz/WindowedGame.h"
#include "app/platform/DataFolderLock.h"
#include "app/platform/RegularFile.h"
#include "app/platform/XdgDataFolder.h"
#include "game/Juego.h"
#include "host/Failure.h"
#include "host/SceneLoader.h"
#include "host/scene/Limits.h"
#include "input/FrontEndLink.h"

namespace {

// A scene file larger than the loader takes is refused before it is read.
constexpr std::size_t kMaxSceneBytes = host::scene::kMaxSceneBytes;
// --quit-after-frames: about 4.6 hours at 60 frames a second.
constexpr long kMaxQuitAfterFrames = 1'000'000;

bool readScene(const std::string& path, std::string& text) {
  std::string reason;
  if (platform::readRegularFile(path, kMaxSceneBytes, text, reason)) return true;
  std::cerr << "juegoquiz: " << platform::shownPath(path) << ": cannot be read: " << reason << "\n";
  return false;
}

// CLI11 quotes what it was given; a name with control characters or 100 kB of arguments must
// still make one short line.
int badCommandLine(const CLI::ParseError& e) {
  std::cerr << "juegoquiz: " << platform::shownPath(e.what())
            << " (juegoquiz --help lists the options)" << std::endl;
  return app::kExitUsage;
}

// What the command line asked for. An option's count tells whether it was given at all.
struct CommandLine {
  std::string dataDir, sceneFile, checkScene, script;
  bool headless = false;
  bool mute = false;
  long quitAfterFrames = 0;
  std::vector<std::string> presses;
  CLI::Option* dataDirOption = nullptr;
  CLI::Option* sceneOption = nullptr;
  CLI::Option* checkOption = nullptr;
  CLI::Option* scriptOption = nullptr;
};

void declareOptions(CLI::App& app, CommandLine& line) {
  app.set_version_flag("--version", "juegoquiz " JUEGOQUIZ_VERSION);
  app.footer(
      "Exit codes: 0 done, 1 failed (a file that cannot be read, a scene that does not load, no "
      "display, no data folder), 2 bad command line or bad driver line, 3 the data folder is "
      "open in another JuegoQuiz. See docs/exit-codes.md and docs/driver.md.");
  const CLI::Validator named(
      [](std::string& value) {
        return value.empty() ? std::string("the name is empty") : std::string();
      },
      "", "non-empty");
  line.dataDirOption =
      app.add_option("--data-dir", line.dataDir,
                     "Folder for the save file, made when missing (default: "
                     "$XDG_DATA_HOME/juegoquiz, else ~/.local/share/juegoquiz); one game at a "
                     "time per folder")
          ->type_name("DIR")
          ->check(named);
  line.sceneOption =
      app.add_option("--scene", line.sceneFile,
                     "Play this scene file instead of the embedded scene (a regular file of at "
                     "most 32 MiB)")
          ->type_name("FILE")
          ->check(named);
  line.checkOption =
      app.add_option("--check-scene", line.checkScene, "Check a scene file and exit: 0 if it loads")
          ->type_name("FILE")
          ->check(named);
  auto* headlessFlag =
      app.add_flag("--headless", line.headless,
                   "Run the headless driver, no window (its commands and their limits: "
                   "docs/driver.md)");
  line.scriptOption =
      app.add_option("--script", line.script,
                     "Driver commands to run, a file or a FIFO, one a line of at most 64 KiB "
                     "(default: standard input)")
          ->type_name("FILE")
          ->check(named)
          ->needs(headlessFlag);
  app.add_flag("--mute", line.mute,
               "Start with the sound off (M, or the menu's sound button, switches it; the window "
               "remembers it in ajustes.ini in the data folder)")
      ->excludes(headlessFlag);
  app.add_option("--quit-after-frames", line.quitAfterFrames,
                 "Close the window after N frames, 1 to 1000000, run back to back without "
                 "resting (start-up measurements, smoke tests); also never shows a message box")
      ->type_name("N")
      ->check(CLI::Range(1L, kMaxQuitAfterFrames))
      ->excludes(headlessFlag)
      ->group("Measurement");
  app.add_option("--press", line.presses,
                 "Press the button on object NAME, one a frame from the first frame, in the "
                 "order given (measurements that need the window in a state: bench/idle.sh)")
      ->type_name("NAME")
      ->check(named)
      ->take_all()
      ->allow_extra_args(false)
      ->excludes(headlessFlag)
      ->group("Measurement");
  line.checkOption->excludes(headlessFlag)->excludes(line.sceneOption);
}

int checkSceneFile(const std::string& path) {
  std::string text;
  if (!readScene(path, text)) return app::kExitFailed;
  host::Registry registry;  // the scene points into it
  juegoquiz::declararClases(registry);
  input::declareFrontEndLink(registry);
  host::SceneDoc doc = host::parseScene(text, path, registry);
  std::cout << path << ": scene \"" << doc.name << "\" is valid\n";
  return app::kExitOk;
}

// --data-dir, else the XDG default; nothing when there is no folder to keep the save in.
std::optional<std::string> dataFolder(const CommandLine& line) {
  if (line.dataDirOption->count() > 0) return line.dataDir;
  std::optional<std::string> found = platform::XdgDataFolder::defaultPath();
  if (!found)
    std::cerr << "juegoquiz: no folder to keep the save in: neither XDG_DATA_HOME nor HOME "
                 "is set to an absolute path and the account has no home folder; name one "
                 "with --data-dir DIR\n";
  return found;
}

int runHeadless(const CommandLine& line, const std::string& sceneText, const std::string& sceneName,
                const std::string& folder) {
  std::optional<std::ifstream> file;
  if (line.scriptOption->count() > 0) {
    // A FIFO is welcome (another program driving the game); a folder would read as empty.
    std::error_code ignored;
    if (std::filesystem::is_directory(line.script, ignored)) {
      std::cerr << "juegoquiz: " << platform::shownPath(line.script)
                << ": cannot be read: is a folder\n";
      return app::kExitFailed;
    }
    file.emplace(line.script, std::ios::binary);
    if (!*file) {
      std::cerr << "juegoquiz: " << platform::shownPath(line.script) << ": cannot be read\n";
      return app::kExitFailed;
    }
  }
  driver::Driver d({sceneText, sceneName, folder}, program::gameHooks(), std::cout, std::cerr);
  return file ? d.run(*file, line.script) : d.run(std::cin, "<stdin>");
}

int play(const CommandLine& line) {
  if (line.checkOption->count() > 0) return checkSceneFile(line.checkScene);
  std::string sceneText(juegoquiz::kEscenaEnJson);
  std::string sceneName = "(embedded JuegoQuiz)";
  if (line.sceneOption->count() > 0) {
    if (!readScene(line.sceneFile, sceneText)) return app::kExitFailed;
    sceneName = line.sceneFile;
  }
  const std::optional<std::string> folder = dataFolder(line);
  if (!folder) return app::kExitFailed;
  if (line.headless) return runHeadless(line, sceneText, sceneName, *folder);
  host::Registry registry;
  juegoquiz::declararClases(registry);
  input::declareFrontEndLink(registry);
  return program::playInWindow(
      registry, sceneText, sceneName, *folder,
      {.frameLimit = line.quitAfterFrames, .presses = line.presses, .mute = line.mute});
}

int run(int argc, char** argv) {
  CLI::App app{"JuegoQuiz: a trivia quiz of 125 questions in five levels", "juegoquiz"};
  CommandLine line;
  declareOptions(app, line);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() != 0) return badCommandLine(e);
    app.exit(e);  // --help, --version
    return app::kExitOk;
  }
  try {
    return play(line);
  } catch (const host::SceneError& e) {
    std::cerr << e.what() << "\n";
    return app::kExitFailed;
  } catch (const driver::StartFailure& e) {
    std::cerr << "juegoquiz: " << e.what() << "\n";
    return e.code;
  } catch (const std::exception& e) {
    std::cerr << "juegoquiz: " << platform::shownPath(e.what()) << "\n";
    return app::kExitFailed;
  }
}

}  // namespace

int main(int argc, char** argv) {
  return app::finishOutput("juegoquiz", run(argc, argv));
}
