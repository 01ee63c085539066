// juegoquiz: the game. With no options it opens the window and plays; --headless runs the
// driver on standard input or a script; --check-scene only checks a scene file.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/driver/Driver.h"
#include "app/juegoquiz/Ganchos.h"
#include "app/juegoquiz/Ventana.h"
#include "game/Juego.h"
#include "host/Failure.h"
#include "host/RealServices.h"
#include "host/SceneLoader.h"

namespace {

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"JuegoQuiz: a trivia quiz of 125 questions in five levels", "juegoquiz"};
  app.set_version_flag("--version", "juegoquiz " JUEGOQUIZ_VERSION);
  std::string dataDir, sceneFile, checkScene, script;
  bool headless = false;
  long quitAfterFrames = 0;
  app.add_option("--data-dir", dataDir, "Folder for the save file (default: the XDG data folder)");
  app.add_option("--scene", sceneFile, "Play this scene file instead of the embedded scene");
  app.add_option("--check-scene", checkScene, "Check a scene file and exit: 0 if it loads");
  auto* headlessFlag = app.add_flag("--headless", headless, "Run the headless driver, no window");
  app.add_option("--script", script, "Driver commands to run (default: standard input)")
      ->needs(headlessFlag);
  app.add_option("--quit-after-frames", quitAfterFrames,
                 "Close the window after N frames (start-up measurements, smoke tests)")
      ->check(CLI::PositiveNumber)
      ->group("Measurement");
  CLI11_PARSE(app, argc, argv);

  // The headless driver registers the classes itself; the scene check and the window do here.
  auto gameRegistry = [] {
    host::Registry registry;
    juegoquiz::registrarComponentes(registry);
    return registry;
  };

  if (!checkScene.empty()) {
    std::string text;
    if (!readFile(checkScene, text)) {
      std::cerr << checkScene << ": cannot be read\n";
      return 1;
    }
    try {
      const host::Registry registry = gameRegistry();  // the scene points into it
      host::SceneDoc doc = host::parseScene(text, checkScene, registry);
      std::cout << checkScene << ": scene \"" << doc.name << "\" is valid\n";
      return 0;
    } catch (const host::SceneError& e) {
      std::cerr << e.what() << "\n";
      return 1;
    }
  }

  std::string sceneText(juegoquiz::kEscenaJuegoQuiz);
  std::string sceneName = "(embedded JuegoQuiz)";
  if (!sceneFile.empty()) {
    if (!readFile(sceneFile, sceneText)) {
      std::cerr << sceneFile << ": cannot be read\n";
      return 1;
    }
    sceneName = sceneFile;
  }
  const std::string folder = dataDir.empty() ? host::XdgDataFolder::defaultPath() : dataDir;

  try {
    if (headless) {
      driver::Driver d({sceneText, sceneName, folder}, ventana::ganchosDelJuego(), std::cout,
                       std::cerr);
      if (script.empty()) return d.run(std::cin, "<stdin>");
      std::ifstream in(script);
      if (!in) {
        std::cerr << script << ": cannot be read\n";
        return 2;
      }
      return d.run(in, script);
    }
    const host::Registry registry = gameRegistry();
    return ventana::jugar(registry, sceneText, sceneName, folder, quitAfterFrames);
  } catch (const host::SceneError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
