// The headless driver: plays the game without a window, one command a line, for automation
// and tests. Each of press, tap, tapxy, key and call is the input of one frame of 1/60 s.
// Every line printed is flushed at once, so another program can drive it through a pipe.
// A bad command, argument or name stops the run with a message naming the line and exit
// code 2; nothing is saved on the way out, so the save file stays as the last save left it.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "host/DrawList.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/Registry.h"
#include "host/SceneDoc.h"

namespace driver {

// What the driver needs from the game, so the driver itself knows nothing of it.
struct GameHooks {
  std::function<void(host::Registry&)> registerComponents;
  std::function<nlohmann::ordered_json()> record;  // the progress record, for dump
  std::function<int()> saves;                      // saves completed in this process
  std::function<void()> resetProcess;              // process-wide state back to its start
  // Renders a frame to a PNG; empty when no renderer is built in.
  std::function<void(const host::DrawList&, const std::string&)> screenshot;
};

struct DriverOptions {
  std::string sceneText;  // the scene's JSON
  std::string sceneFile;  // its name in messages
  std::string dataDir;    // the persistent data folder (created when missing)
};

class Driver {
 public:
  Driver(DriverOptions options, GameHooks hooks, std::ostream& out, std::ostream& err);
  ~Driver();

  // Runs the commands of `in`; `source` names it in messages. Returns the exit code.
  int run(std::istream& in, std::string_view source);

  host::Host& host() { return *host_; }

 private:
  struct Stop {
    int code;
  };
  void start();
  void execute(std::string_view line);
  void oneFrame();
  [[noreturn]] void fail(const std::string& message);
  host::SceneObject& named(std::string_view name);

  nlohmann::ordered_json dump();
  nlohmann::ordered_json buttons();
  nlohmann::ordered_json objects();

  DriverOptions options_;
  GameHooks hooks_;
  std::ostream& out_;
  std::ostream& err_;
  std::string source_;
  int lineNumber_ = 0;

  host::Registry registry_;
  std::unique_ptr<host::RecordingServices> services_;
  std::unique_ptr<host::Host> host_;
  host::DrawList drawList_;
};

}  // namespace driver
