// The driver's life: the data folder's lock, the scene load (again at each restart), the loop
// over the script's lines and where a bad one stops it. The commands are in Commands.cpp,
// what they print in Dump.cpp.
#include "app/driver/Driver.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <utility>

#include "app/driver/Args.h"
#include "app/driver/ScriptText.h"
#include "app/platform/files/PosixFileSystem.h"
#include "host/Echo.h"
#include "host/SceneLoader.h"
#include "input/FrontEndLink.h"

namespace driver {

namespace {

constexpr double kFrame = 1.0 / 60;

}  // namespace

Driver::Driver(DriverOptions options, GameHooks hooks, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      hooks_(std::move(hooks)),
      out_(out),
      err_(err),
      lock_(platform::DataFolderLock::take(options_.dataDir)) {
  if (!lock_.held()) throw StartFailure(lock_.exitCode(), lock_.message());
  if (hooks_.registerComponents) hooks_.registerComponents(registry_);
  start();
}

Driver::~Driver() = default;

void Driver::start() {
  host_.reset();
  services_ = std::make_unique<host::RecordingServices>();
  services_->dataFolder.folder = options_.dataDir;
  // Opened URLs are only recorded, but the save is real: it goes into the data folder.
  services_->files = &platform::posixFileSystem();
  host::SceneDoc scene = host::parseScene(options_.sceneText, options_.sceneFile, registry_);
  std::string name = scene.name;
  services_->frontEnd.answer = [this](std::string_view request) { answer(request); };
  host_ = std::make_unique<host::Host>(registry_, services_->services());
  // The driver stands for the desktop's window: the scene shows where the save lives.
  host_->setValue(input::kSaveFolder, platform::shownPath(options_.dataDir));
  host_->setWide(wide_);
  host_->addScene(std::move(scene));
  host_->loadScene(name);
}

// Every request is recorded (dump requests); the sound switch is also answered as the window
// answers it, so that the scene shows its state (there is no sound to switch off here).
void Driver::answer(std::string_view request) {
  if (request != input::kSwitchSound) return;
  const bool muted = host_->value(input::kMuted).empty();
  host_->setValue(input::kMuted, muted ? "1" : "");
}

int Driver::run(std::istream& in, std::string_view source) {
  source_ = platform::shownPath(source);
  std::string line;
  try {
    for (;;) {
      const LineRead read = readLine(in, line);
      if (read == LineRead::End) break;
      ++lineNumber_;
      if (read == LineRead::TooLong)
        fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes; it starts " +
             host::echo(std::string_view(line).substr(0, 40)));
      std::string_view view = line;
      std::size_t first = view.find_first_not_of(" \t");
      if (first == std::string_view::npos || view[first] == '#') continue;
      execute(view);
    }
  } catch (const Stop& stop) {
    return stop.code;
  }
  return 0;
}

void Driver::execute(std::string_view line) {
  std::string_view rest = line;
  const std::string_view name = nextWord(rest);
  const auto table = commands();
  const auto command =
      std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.name == name; });
  if (command == table.end()) fail("unknown command " + host::echo(name));
  Args args(*this, name, rest);
  if (command->arguments.empty()) args.noMore();
  (this->*command->run)(args);
}

void Driver::fail(const std::string& message) {
  err_ << source_ << ":" << lineNumber_ << ": " << message << std::endl;
  throw Stop{2};
}

host::SceneObject& Driver::named(std::string_view name) {
  if (name.empty()) fail("an object name is missing");
  host::SceneObject* o = host_->find(name);
  if (!o) fail("no object named " + host::echo(name));
  return *o;
}

void Driver::oneFrame() {
  host_->runFrame(kFrame);
}

}  // namespace driver
