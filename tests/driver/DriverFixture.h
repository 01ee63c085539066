// The driver's tests' shared parts: a small scene with a button, a hidden panel and a label;
// the driver run over a script; what it printed and how it ended.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver/Driver.h"
#include "app/platform/DataFolderLock.h"
#include "tests/support/CaseName.h"
#include "tests/support/Probe.h"
#include "tests/support/ScratchFolder.h"

namespace driver_testing {

using nlohmann::json;

// A menu with a button, a hidden panel with a button, and a label.
inline const char* const kScene = R"({
  "scene": "Prueba",
  "objects": [
    {"name": "Menu", "rect": [0, 0, 540, 960], "image": {"rgba": [0, 0, 0, 1]},
     "components": [{"class": "Probe"}]},
    {"name": "Boton", "parent": "Menu", "rect": [100, 100, 200, 80],
     "label": {"text": "Hola"},
     "button": {"calls": [{"object": "Menu", "component": "Probe", "operation": "Ping", "argument": "x"},
                          {"object": "Panel", "setActive": true}]}},
    {"name": "Panel", "parent": "Menu", "rect": [0, 500, 540, 200], "shown": false,
     "image": {"rgba": [1, 0, 0, 1]},
     "button": {"calls": [{"object": "Panel", "setActive": false}], "back": true}}
  ]
})";

struct Outcome {
  int code;
  std::string out;
  std::string err;
  std::vector<json> lines() const {
    std::vector<json> parsed;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) parsed.push_back(json::parse(line));
    return parsed;
  }
};

inline driver::GameHooks probeHooks(int* resets = nullptr) {
  driver::GameHooks hooks;
  hooks.registerComponents = [](host::Registry& r) { testing_support::probeClass(r); };
  hooks.record = [](host::json::JsonWriter& out) {
    out.openObject();
    out.key("probe").boolean(true);
    out.closeObject();
  };
  hooks.resetProcess = [resets] {
    if (resets) ++*resets;
  };
  return hooks;
}

inline Outcome runDriver(driver::Driver& d, std::istream& in, std::ostringstream& out,
                         std::ostringstream& err) {
  const int code = d.run(in, "script.txt");
  return {code, out.str(), err.str()};
}

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override { testing_support::journal().clear(); }

  Outcome run(const std::string& script, const char* scene = kScene) {
    std::ostringstream out, err;
    driver::Driver d({scene, "prueba.json", folder.string()}, probeHooks(&resets), out, err);
    std::istringstream in(script);
    return runDriver(d, in, out, err);
  }

  testing_support::ScratchFolder scratch;
  std::filesystem::path folder = scratch / "datos";  // not made yet: the driver makes it
  int resets = 0;
};

}  // namespace driver_testing
