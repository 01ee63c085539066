#include "app/driver/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>
#include <vector>

#include "host/Component.h"
#include "host/SceneLoader.h"

namespace driver {

namespace {

constexpr double kFrame = 1.0 / 60;

// Splits off the next word; `rest` keeps what follows the single separating space.
std::string_view nextWord(std::string_view& rest) {
  std::size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  std::size_t end = rest.find_first_of(" \t", start);
  std::string_view word =
      rest.substr(start, end == std::string_view::npos ? rest.size() - start : end - start);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return word;
}

bool blank(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

nlohmann::ordered_json colour(const host::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace

Driver::Driver(DriverOptions options, GameHooks hooks, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), hooks_(std::move(hooks)), out_(out), err_(err) {
  std::filesystem::create_directories(options_.dataDir);
  if (hooks_.registerComponents) hooks_.registerComponents(registry_);
  start();
}

Driver::~Driver() = default;

void Driver::start() {
  host_.reset();
  services_ = std::make_unique<host::RecordingServices>();
  services_->dataFolder.folder = options_.dataDir;
  host::SceneDoc scene = host::parseScene(options_.sceneText, options_.sceneFile, registry_);
  std::string name = scene.name;
  host_ = std::make_unique<host::Host>(registry_, services_->services());
  host_->addScene(std::move(scene));
  host_->loadScene(name);
}

int Driver::run(std::istream& in, std::string_view source) {
  source_ = std::string(source);
  std::string line;
  try {
    while (std::getline(in, line)) {
      ++lineNumber_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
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

void Driver::fail(const std::string& message) {
  err_ << source_ << ":" << lineNumber_ << ": " << message << std::endl;
  throw Stop{2};
}

host::SceneObject& Driver::named(std::string_view name) {
  if (name.empty()) fail("an object name is missing");
  host::SceneObject* o = host_->find(name);
  if (!o) fail("no object named \"" + std::string(name) + "\"");
  return *o;
}

void Driver::oneFrame() {
  host_->runFrame(kFrame);
}

void Driver::execute(std::string_view line) {
  std::string_view rest = line;
  const std::string_view command = nextWord(rest);

  auto number = [&](std::string_view what) {
    std::string_view word = nextWord(rest);
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
        !std::isfinite(value))
      fail(std::string(command) + ": " + std::string(what) + " must be a number, not \"" +
           std::string(word) + "\"");
    return value;
  };
  auto noMore = [&] {
    if (!blank(rest)) fail(std::string(command) + ": unexpected \"" + std::string(rest) + "\"");
  };

  if (command == "frames") {
    std::string_view word = nextWord(rest);
    long n = -1;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || n < 0)
      fail("frames: N must be a whole number of at least 0, not \"" + std::string(word) + "\"");
    noMore();
    for (long i = 0; i < n; ++i) oneFrame();
  } else if (command == "wait") {
    const double seconds = number("S");
    noMore();
    if (seconds < 0) fail("wait: S must not be negative");
    const double until = host_->time() + seconds;
    while (host_->time() + 1e-9 < until) oneFrame();
  } else if (command == "press") {
    host::SceneObject* button = nullptr;
    const std::string name(nextWord(rest));
    noMore();
    host_->forEach([&](host::SceneObject& o) {
      if (!button && o.name() == name && o.button() && o.shownInHierarchy()) button = &o;
    });
    if (!button) fail("press: \"" + name + "\" is not a shown button");
    host_->press(*button);
    oneFrame();
  } else if (command == "tap") {
    host::SceneObject& target = named(nextWord(rest));
    noMore();
    host_->tap(target.rect().centre());
    oneFrame();
  } else if (command == "tapxy") {
    const double x = number("X");
    const double y = number("Y");
    noMore();
    host_->tap({static_cast<float>(x), static_cast<float>(y)});
    oneFrame();
  } else if (command == "key") {
    const std::string_view name = nextWord(rest);
    noMore();
    auto key = host::parseKey(name);
    if (!key) fail("key: unknown key \"" + std::string(name) + "\"");
    host_->key(*key);
    oneFrame();
  } else if (command == "call") {
    host::SceneObject& target = named(nextWord(rest));
    const std::string cls(nextWord(rest));
    if (cls.empty()) fail("call: the component is missing");
    std::string_view before = rest;
    const std::string op(nextWord(rest));
    if (op.empty()) fail("call: the operation is missing");
    host::Component* component = target.component(cls);
    if (!component) fail("call: \"" + target.name() + "\" has no component " + cls);
    if (!component->componentClass().method(op)) fail("call: " + cls + " has no operation " + op);
    // ARG is the rest of the line after the operation and one space, spaces and all.
    std::optional<std::string> argument;
    const std::size_t opEnd = before.find(op) + op.size();
    if (opEnd < before.size()) argument = std::string(before.substr(opEnd + 1));
    host_->call(target, cls, op, argument);
    oneFrame();
  } else if (command == "dump") {
    noMore();
    out_ << dump().dump() << std::endl;
  } else if (command == "buttons") {
    noMore();
    out_ << buttons().dump() << std::endl;
  } else if (command == "objects") {
    noMore();
    out_ << objects().dump() << std::endl;
  } else if (command == "hit") {
    host::SceneObject& target = named(nextWord(rest));
    noMore();
    host::SceneObject* receiver = host_->tapReceiver(target.rect().centre());
    nlohmann::ordered_json j = {{"receiver", nullptr}};
    if (receiver) j["receiver"] = receiver->name();
    out_ << j.dump() << std::endl;
  } else if (command == "screenshot") {
    const std::string file(blank(rest) ? std::string_view{}
                                       : rest.substr(rest.find_first_not_of(" \t")));
    if (file.empty()) fail("screenshot: FILE is missing");
    if (!hooks_.screenshot) fail("screenshot: this build has no renderer");
    host_->buildDrawList(drawList_);
    try {
      hooks_.screenshot(drawList_, file);
    } catch (const std::exception& e) {
      fail(std::string("screenshot: ") + e.what());
    }
  } else if (command == "restart") {
    noMore();
    if (hooks_.resetProcess) hooks_.resetProcess();
    start();
  } else if (command == "quit") {
    noMore();
    throw Stop{0};
  } else {
    fail("unknown command \"" + std::string(command) + "\"");
  }
}

nlohmann::ordered_json Driver::dump() {
  nlohmann::ordered_json j;
  j["frame"] = host_->frame();
  j["time"] = host_->time();
  j["record"] = hooks_.record ? hooks_.record() : nlohmann::ordered_json::object();
  std::vector<std::string> shown, active;
  nlohmann::ordered_json labels = nlohmann::ordered_json::object(),
                         animator = nlohmann::ordered_json::object(),
                         images = nlohmann::ordered_json::object();
  host_->forEach([&](host::SceneObject& o) {
    if (o.shownInHierarchy()) shown.push_back(o.name());
    if (o.shownSelf()) active.push_back(o.name());
    if (const host::Label* l = o.label()) labels[o.name()] = l->text;
    if (const host::Image* i = o.image())
      images[o.name()] = {{"rgba", colour(i->color)}, {"hit", i->hit}};
    if (const host::Animator* a = o.animator()) {
      nlohmann::ordered_json params = nlohmann::ordered_json::object();
      for (const auto& [name, p] : a->parameters()) {
        if (p.isTrigger)
          params[name] = p.fired;
        else
          params[name] = p.value;
      }
      animator[o.name()] = params;
    }
  });
  std::sort(shown.begin(), shown.end());
  std::sort(active.begin(), active.end());
  j["shown"] = shown;
  j["active"] = active;
  j["labels"] = labels;
  j["spawned"] = host_->spawnedCounts();
  j["audio"] = host_->audioCounts();
  j["animator"] = animator;
  j["images"] = images;
  j["urls"] = services_->urls.opened;
  j["saves"] = hooks_.saves ? hooks_.saves() : 0;
  j["log"] = services_->log.lines;
  return j;
}

nlohmann::ordered_json Driver::buttons() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  host_->forEach([&](host::SceneObject& o) {
    if (!o.button()) return;
    nlohmann::ordered_json calls = nlohmann::ordered_json::array();
    for (const host::Binding& b : o.button()->bindings) calls.push_back(b.describe());
    list.push_back({{"name", o.name()}, {"shown", o.shownInHierarchy()}, {"calls", calls}});
  });
  return list;
}

nlohmann::ordered_json Driver::objects() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  host_->forEach([&](host::SceneObject& o) {
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    for (const auto& c : o.components()) components.push_back(c->componentClass().name);
    const host::Rect& r = o.rect();
    list.push_back({{"name", o.name()},
                    {"parent", o.parent() ? nlohmann::ordered_json(o.parent()->name())
                                          : nlohmann::ordered_json()},
                    {"self", o.shownSelf()},
                    {"shown", o.shownInHierarchy()},
                    {"rect", {r.x, r.y, r.w, r.h}},
                    {"components", components}});
  });
  return list;
}

}  // namespace driver
