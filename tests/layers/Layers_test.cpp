// The layers of docs/architecture.md, held against the code: every `#include "…"` of a module's
// files names a file of a module it may use. A new include that points the wrong way (the host
// reaching into the game, the game into a front end, the shared drawing into SDL's front end)
// fails here with the file, the line and the rule it breaks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each module (a folder of the repository) and the modules its files may include, besides its
// own. docs/architecture.md draws the same picture.
const std::map<std::string, std::set<std::string>>& allowedIncludes() {
  static const std::map<std::string, std::set<std::string>> rules = {
      {"host", {}},
      {"game", {"host"}},
      {"draw", {"host"}},
      {"sound", {"host"}},
      {"input", {"host", "draw"}},
      {"app/common", {}},
      {"app/platform", {"host", "app/common"}},
      {"app/frontend", {"host", "draw", "sound", "input", "app/platform", "app/common"}},
      {"app/driver", {"host", "input", "app/platform", "app/common"}},
      {"app/save", {"host", "game", "app/platform", "app/common"}},
      {"app/icons", {"host", "draw", "app/frontend", "app/common"}},
      {"app/juegoquiz",
       {"host", "game", "draw", "sound", "input", "app/platform", "app/frontend", "app/driver",
        "app/common"}},
      {"web", {"host", "game", "draw", "sound", "input", "app/platform"}},
      {"assets/generator", {"host", "game", "draw", "input", "app/common"}},
  };
  return rules;
}

// The module a repository path belongs to: the longest rule whose folder holds it, or "" when
// none does (a standard or system header, tests, benchmarks, generated files).
std::string moduleOf(const std::string& path) {
  std::string best;
  for (const auto& [module, _] : allowedIncludes()) {
    if (path.rfind(module + "/", 0) == 0 && module.size() > best.size()) best = module;
  }
  return best;
}

// Why FILE's include of TARGET breaks the layers, or "" when it does not.
std::string breach(const std::string& file, const std::string& target) {
  const std::string from = moduleOf(file);
  const std::string to = moduleOf(target);
  if (from.empty() || to.empty() || from == to) return "";
  if (allowedIncludes().at(from).count(to)) return "";
  return from + "/ may not include " + to + "/";
}

TEST(Layers, TheRuleReadsAnIncludeAsThePictureSaysIt) {
  struct Case {
    const char* file;
    const char* target;
    bool allowed;
  };
  const Case cases[] = {
      {"game/progress/GameManager.cpp", "host/Host.h", true},
      {"host/Host.cpp", "game/Juego.h", false},
      {"host/scene/Loader.cpp", "host/json/Json.h", true},
      {"draw/Painter.cpp", "app/frontend/Renderer.h", false},
      {"game/Juego.cpp", "draw/Frame.h", false},
      {"app/frontend/Window.cpp", "app/platform/XdgDataFolder.h", true},
      {"app/platform/Settings.cpp", "app/frontend/Window.h", false},
      {"web/WebGame.cpp", "app/frontend/Window.h", false},
      {"app/juegoquiz/main.cpp", "app/driver/Driver.h", true},
      {"app/driver/Driver.cpp", "app/juegoquiz/WindowedGame.h", false},
      {"app/platform/Settings.cpp", "app/common/ExitCodes.h", true},
      {"tests/host/Host_test.cpp", "game/Juego.h", true},  // tests may reach anything
      {"host/Host.cpp", "nlohmann/json.hpp", true},        // not a file of a module
  };
  for (const Case& c : cases)
    EXPECT_EQ(breach(c.file, c.target).empty(), c.allowed) << c.file << " -> " << c.target;
}

TEST(Layers, EveryIncludeOfTheCodePointsDownTheLayers) {
  const fs::path root = JUEGOQUIZ_SOURCE_DIR;
  const std::regex include(R"(^\s*#\s*include\s+"([^"]+)\")");
  std::vector<std::string> breaches;
  int files = 0;
  for (const auto& [module, _] : allowedIncludes()) {
    for (const auto& entry : fs::recursive_directory_iterator(root / module)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      if (moduleOf(file) != module) continue;  // a nested module's file: checked under its own
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        if (const std::string why = breach(file, m[1].str()); !why.empty())
          breaches.push_back(file + ":" + std::to_string(number) + ": " + m[1].str() + " (" + why +
                             ")");
      }
    }
  }
  EXPECT_GT(files, 200) << "the modules' files were not found under " << root;
  for (const std::string& b : breaches) ADD_FAILURE() << b;
}

}  // namespace
