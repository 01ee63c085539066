// The headless driver: plays the game without a window, one command a line, for automation
// and tests. Each of press, tap, tapxy, key and call is the input of one frame of 1/60 s.
// Every line printed is flushed at once, so another program can drive it through a pipe.
// A bad command, argument or name stops the run with a message naming the line and exit
// code 2; nothing is saved on the way out, so the save file stays as the last save left it.
// The driver holds the data folder's lock from its start to its end, restarts included.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/platform/DataFolderLock.h"
#include "host/DrawList.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "host/json/JsonWriter.h"

namespace driver {

// What the driver needs from the game, so the driver itself knows nothing of it.
struct GameHooks {
  std::function<void(host::Registry&)> registerComponents;
  // The progress record, for dump: writes it as the writer's next value, an object.
  std::function<void(host::json::JsonWriter&)> record;
  std::function<int()> saves;          // saves completed in this process
  std::function<void()> resetProcess;  // process-wide state back to its start
  // Renders a frame to a PNG; empty when no renderer is built in.
  std::function<void(const host::DrawList&, const std::string&)> screenshot;
};

struct DriverOptions {
  std::string sceneText;  // the scene's JSON
  std::string sceneFile;  // its name in messages
  std::string dataDir;    // the persistent data folder (created when missing)
};

// The bounds of a script (docs/driver.md): far beyond any real script, near enough that a
// typing slip cannot run for hours or hold a gigabyte.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;  // not counting the line's end
inline constexpr long kMaxFrames = 1'000'000;            // frames N: about 4.6 hours of play
inline constexpr double kMaxWaitSeconds = 10'000;        // wait S
inline constexpr double kMaxCoordinate = 1'000'000;      // tapxy X Y, either sign

// The driver cannot start because of its data folder: another game holds it, or it cannot be
// made or locked. what() is one line for standard error; `code` the exit code.
class StartFailure : public std::runtime_error {
 public:
  StartFailure(int exitCode, const std::string& message)
      : std::runtime_error(message), code(exitCode) {}
  int code;
};

class Driver {
 public:
  // Takes the data folder's lock (throws StartFailure) and loads the scene (throws
  // host::SceneError).
  Driver(DriverOptions options, GameHooks hooks, std::ostream& out, std::ostream& err);
  ~Driver();

  // Runs the commands of `in`; `source` names it in messages. Returns the exit code.
  int run(std::istream& in, std::string_view source);

  host::Host& host() { return *host_; }

 private:
  struct Stop {
    int code;
  };
  class Args;  // the words of one script line (Args.h)
  // One command of the script language: its name, the shape of its arguments (as
  // docs/driver.md writes them; empty: the command takes none) and what it does.
  struct Command {
    std::string_view name;
    std::string_view arguments;
    void (Driver::*run)(Args&);
  };
  static std::span<const Command> commands();  // the table, in Commands.cpp

  void start();
  void answer(std::string_view request);
  void execute(std::string_view line);
  void oneFrame();
  [[noreturn]] void fail(const std::string& message);
  host::SceneObject& named(std::string_view name);

  // The commands (Commands.cpp; dump, buttons and objects in Dump.cpp).
  void frames(Args& args);
  void wait(Args& args);
  void press(Args& args);
  void tap(Args& args);
  void tapxy(Args& args);
  void key(Args& args);
  void call(Args& args);
  void dumpCommand(Args& args);
  void buttonsCommand(Args& args);
  void objectsCommand(Args& args);
  void hit(Args& args);
  void screenshot(Args& args);
  void arrange(Args& args);
  void restart(Args& args);
  void quit(Args& args);

  // `parts`: a mask of the keys to print besides frame and time (see Dump.cpp).
  // Each one line of JSON.
  std::string dump(unsigned parts);
  std::string buttons();
  std::string objects();
  void print(const std::string& line);

  DriverOptions options_;
  GameHooks hooks_;
  std::ostream& out_;
  std::ostream& err_;
  platform::DataFolderLock lock_;
  std::string source_;
  long lineNumber_ = 0;

  host::Registry registry_;
  std::unique_ptr<host::RecordingServices> services_;
  std::unique_ptr<host::Host> host_;
  host::DrawList drawList_;
  bool wide_ = false;  // arrange wide: kept across restarts, as a front end's output is
};

}  // namespace driver
