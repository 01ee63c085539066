#include "app/driver/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/platform/PosixFileSystem.h"
#include "host/Component.h"
#include "host/Echo.h"
#include "host/SceneLoader.h"

namespace driver {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kFrame = 1.0 / 60;

// The keys of `dump`, in the order it prints them; frame and time always come first.
enum Part : unsigned {
  kRecord = 1u << 0,
  kShown = 1u << 1,
  kActive = 1u << 2,
  kLabels = 1u << 3,
  kSpawned = 1u << 4,
  kAudio = 1u << 5,
  kAnimator = 1u << 6,
  kImages = 1u << 7,
  kUrls = 1u << 8,
  kSaves = 1u << 9,
  kLog = 1u << 10,
  kEverything = (1u << 11) - 1,
};

struct DumpKey {
  std::string_view name;
  unsigned part;  // 0: printed anyway
};
constexpr DumpKey kDumpKeys[] = {
    {"frame", 0},          {"time", 0},         {"record", kRecord},
    {"shown", kShown},     {"active", kActive}, {"labels", kLabels},
    {"spawned", kSpawned}, {"audio", kAudio},   {"animator", kAnimator},
    {"images", kImages},   {"urls", kUrls},     {"saves", kSaves},
    {"log", kLog},
};

std::string keyList() {
  std::string list;
  for (const DumpKey& k : kDumpKeys) {
    if (!list.empty()) list += ", ";
    list += k.name;
  }
  return list;
}

// An object's members gathered by name in linear time. ordered_json's operator[] finds a name
// by walking every member before it, so filling an object of n names that way costs n^2 / 2
// string compares (20 s for 100,000 animator parameters); here an index sits beside the list.
// The result is what operator[] gives: a name set twice keeps its first place and last value.
class Members {
 public:
  Json& operator[](const std::string& name) {
    const auto [at, added] = index_.try_emplace(name, members_.size());
    if (added) members_.emplace_back(name, Json());
    return members_[at->second].second;
  }
  Json take() {
    Json object = Json::object();
    auto& list = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    list.reserve(members_.size());
    for (auto& [name, value] : members_) list.emplace_back(std::move(name), std::move(value));
    members_.clear();
    index_.clear();
    return object;
  }

 private:
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::pair<std::string, Json>> members_;
};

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

Json colour(const host::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

// Every line printed: what the scene or a call put into a name or label may not be UTF-8, and
// nlohmann refuses to print that; such bytes come out as U+FFFD instead of stopping the run.
std::string print(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

enum class LineRead { Line, End, TooLong };

// One line without its end (\n or \r\n). Holds at most kMaxLineBytes + 1 bytes of it, however
// long it is: a longer line stops the run, so the rest is never read.
LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf& buffer = *in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buffer.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      if (!any) return LineRead::End;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (line.size() > kMaxLineBytes) return LineRead::TooLong;  // room kept for a \r
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.size() > kMaxLineBytes ? LineRead::TooLong : LineRead::Line;
}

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
  host_ = std::make_unique<host::Host>(registry_, services_->services());
  host_->addScene(std::move(scene));
  host_->loadScene(name);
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

void Driver::execute(std::string_view line) {
  std::string_view rest = line;
  const std::string_view command = nextWord(rest);
  const std::string name(command);

  // A number within [low, high]; the message gives the range.
  auto number = [&](std::string_view what, double low, double high) {
    std::string_view word = nextWord(rest);
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
        !std::isfinite(value) || value < low || value > high)
      fail(name + ": " + std::string(what) + " must be a number from " +
           std::to_string(std::lround(low)) + " to " + std::to_string(std::lround(high)) +
           ", not " + host::echo(word));
    return value;
  };
  auto noMore = [&] {
    if (!blank(rest)) fail(name + ": unexpected " + host::echo(rest));
  };

  if (command == "frames") {
    std::string_view word = nextWord(rest);
    long n = -1;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (word.empty() || error != std::errc() || end != word.data() + word.size() || n < 0 ||
        n > kMaxFrames)
      fail("frames: N must be a whole number from 0 to " + std::to_string(kMaxFrames) + ", not " +
           host::echo(word));
    noMore();
    for (long i = 0; i < n; ++i) oneFrame();
  } else if (command == "wait") {
    const double seconds = number("S", 0, kMaxWaitSeconds);
    noMore();
    const double until = host_->time() + seconds;
    while (host_->time() + 1e-9 < until) oneFrame();
  } else if (command == "press") {
    host::SceneObject* button = nullptr;
    const std::string target(nextWord(rest));
    noMore();
    host_->forEach([&](host::SceneObject& o) {
      if (!button && o.name() == target && o.button() && o.shownInHierarchy()) button = &o;
    });
    if (!button) fail("press: " + host::echo(target) + " is not a shown button");
    host_->press(*button);
    oneFrame();
  } else if (command == "tap") {
    host::SceneObject& target = named(nextWord(rest));
    noMore();
    host_->tap(target.rect().centre());
    oneFrame();
  } else if (command == "tapxy") {
    const double x = number("X", -kMaxCoordinate, kMaxCoordinate);
    const double y = number("Y", -kMaxCoordinate, kMaxCoordinate);
    noMore();
    host_->tap({static_cast<float>(x), static_cast<float>(y)});
    oneFrame();
  } else if (command == "key") {
    const std::string_view keyName = nextWord(rest);
    noMore();
    auto key = host::parseKey(keyName);
    if (!key) fail("key: unknown key " + host::echo(keyName));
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
    if (!component)
      fail("call: " + host::echo(target.name()) + " has no component " + host::echo(cls));
    if (!component->componentClass().method(op))
      fail("call: " + host::echo(cls) + " has no operation " + host::echo(op));
    // ARG is the rest of the line after the operation and one space, spaces and all.
    std::optional<std::string> argument;
    const std::size_t opEnd = before.find(op) + op.size();
    if (opEnd < before.size()) argument = std::string(before.substr(opEnd + 1));
    host_->call(target, cls, op, argument);
    oneFrame();
  } else if (command == "dump") {
    unsigned parts = 0;
    bool anyKey = false;
    for (std::string_view key = nextWord(rest); !key.empty(); key = nextWord(rest)) {
      const auto known = std::find_if(std::begin(kDumpKeys), std::end(kDumpKeys),
                                      [&](const DumpKey& k) { return k.name == key; });
      if (known == std::end(kDumpKeys))
        fail("dump: unknown key " + host::echo(key) + "; the keys are " + keyList());
      parts |= known->part;
      anyKey = true;
    }
    // A bare dump prints everything; `dump frame` prints just frame and time.
    out_ << print(dump(anyKey ? parts : kEverything)) << std::endl;
  } else if (command == "buttons") {
    noMore();
    out_ << print(buttons()) << std::endl;
  } else if (command == "objects") {
    noMore();
    out_ << print(objects()) << std::endl;
  } else if (command == "hit") {
    host::SceneObject& target = named(nextWord(rest));
    noMore();
    host::SceneObject* receiver = host_->tapReceiver(target.rect().centre());
    Json j = {{"receiver", nullptr}};
    if (receiver) j["receiver"] = receiver->name();
    out_ << print(j) << std::endl;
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
    // The lock stays: a restart stands for a new process, but this one never let go.
    if (hooks_.resetProcess) hooks_.resetProcess();
    start();
  } else if (command == "quit") {
    noMore();
    throw Stop{0};
  } else {
    fail("unknown command " + host::echo(command));
  }
}

Json Driver::dump(unsigned parts) {
  Json j;
  j["frame"] = host_->frame();
  j["time"] = host_->time();
  if (parts & kRecord) j["record"] = hooks_.record ? hooks_.record() : Json::object();
  std::vector<std::string> shown, active;
  Members labels, animator, images;
  if (parts & (kShown | kActive | kLabels | kAnimator | kImages)) {
    host_->forEach([&](host::SceneObject& o) {
      if ((parts & kShown) && o.shownInHierarchy()) shown.push_back(o.name());
      if ((parts & kActive) && o.shownSelf()) active.push_back(o.name());
      if (const host::Label* l = o.label(); l && (parts & kLabels)) labels[o.name()] = l->text;
      if (const host::Image* i = o.image(); i && (parts & kImages))
        images[o.name()] = {{"rgba", colour(i->color)}, {"hit", i->hit}};
      if (const host::Animator* a = o.animator(); a && (parts & kAnimator)) {
        // Parameter names are unique in an animator: each goes straight to the end.
        Json params = Json::object();
        auto& list = static_cast<Json::object_t::Container&>(params.get_ref<Json::object_t&>());
        list.reserve(a->parameters().size());
        for (const auto& [param, p] : a->parameters())
          list.emplace_back(param, p.isTrigger ? Json(p.fired) : Json(p.value));
        animator[o.name()] = std::move(params);
      }
    });
  }
  if (parts & kShown) {
    std::sort(shown.begin(), shown.end());
    j["shown"] = shown;
  }
  if (parts & kActive) {
    std::sort(active.begin(), active.end());
    j["active"] = active;
  }
  if (parts & kLabels) j["labels"] = labels.take();
  if (parts & kSpawned) j["spawned"] = host_->spawnedCounts();
  if (parts & kAudio) j["audio"] = host_->audioCounts();
  if (parts & kAnimator) j["animator"] = animator.take();
  if (parts & kImages) j["images"] = images.take();
  if (parts & kUrls) j["urls"] = services_->urls.opened;
  if (parts & kSaves) j["saves"] = hooks_.saves ? hooks_.saves() : 0;
  if (parts & kLog) {
    const host::RecordingLog& log = services_->log;
    if (log.dropped == 0) {
      j["log"] = log.lines;
    } else {
      nlohmann::ordered_json lines = nlohmann::ordered_json::array();
      lines.push_back("(" + std::to_string(log.dropped) + " earlier lines not kept)");
      for (const std::string& line : log.lines) lines.push_back(line);
      j["log"] = std::move(lines);
    }
  }
  return j;
}

Json Driver::buttons() {
  Json list = Json::array();
  host_->forEach([&](host::SceneObject& o) {
    if (!o.button()) return;
    Json calls = Json::array();
    for (const host::Binding& b : o.button()->bindings) calls.push_back(b.describe());
    list.push_back({{"name", o.name()}, {"shown", o.shownInHierarchy()}, {"calls", calls}});
  });
  return list;
}

Json Driver::objects() {
  Json list = Json::array();
  host_->forEach([&](host::SceneObject& o) {
    Json components = Json::array();
    for (const auto& c : o.components()) components.push_back(c->componentClass().name);
    const host::Rect& r = o.rect();
    list.push_back({{"name", o.name()},
                    {"parent", o.parent() ? Json(o.parent()->name()) : Json()},
                    {"self", o.shownSelf()},
                    {"shown", o.shownInHierarchy()},
                    {"rect", {r.x, r.y, r.w, r.h}},
                    {"components", components}});
  });
  return list;
}

}  // namespace driver
