// What the driver prints about the game: the dump and its keys, the buttons and the objects.
#include <algorithm>
#include <ostream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/common/StandardOutput.h"
#include "app/driver/Args.h"
#include "host/Component.h"
#include "host/Echo.h"

namespace driver {

namespace {

using Json = nlohmann::ordered_json;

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
  kRequests = 1u << 11,
  kValues = 1u << 12,
  kEverything = (1u << 13) - 1,
};

struct DumpKey {
  std::string_view name;
  unsigned part;  // 0: printed anyway
};
constexpr DumpKey kDumpKeys[] = {
    {"frame", 0},
    {"time", 0},
    {"record", kRecord},
    {"shown", kShown},
    {"active", kActive},
    {"labels", kLabels},
    {"spawned", kSpawned},
    {"audio", kAudio},
    {"animator", kAnimator},
    {"images", kImages},
    {"urls", kUrls},
    {"saves", kSaves},
    {"log", kLog},
    {"requests", kRequests},
    {"values", kValues},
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

Json colour(const host::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

}  // namespace

void Driver::dumpCommand(Args& args) {
  unsigned parts = 0;
  bool anyKey = false;
  for (std::string_view key = args.word(); !key.empty(); key = args.word()) {
    const auto known = std::find_if(std::begin(kDumpKeys), std::end(kDumpKeys),
                                    [&](const DumpKey& k) { return k.name == key; });
    if (known == std::end(kDumpKeys))
      fail("dump: unknown key " + host::echo(key) + "; the keys are " + keyList());
    parts |= known->part;
    anyKey = true;
  }
  // A bare dump prints everything; `dump frame` prints just frame and time.
  print(dump(anyKey ? parts : kEverything));
}

void Driver::buttonsCommand(Args&) {
  print(buttons());
}

void Driver::objectsCommand(Args&) {
  print(objects());
}

void Driver::print(const Json& line) {
  // What the scene or a call put into a name or label may not be UTF-8, and nlohmann refuses
  // to print that; such bytes come out as U+FFFD instead of stopping the run.
  out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
  // A reader gone or a disk full: what is left of the script would answer nobody, and the
  // caller must not be told it went well.
  if (!out_) {
    err_ << "juegoquiz: cannot write the driver's output: " << app::outputFailure() << std::endl;
    throw Stop{app::kExitFailed};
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
  if (parts & kRequests) j["requests"] = services_->frontEnd.requests;
  if (parts & kValues) j["values"] = host_->values();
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
