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

using host::json::JsonWriter;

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

// An object's members gathered by name in linear time, each written once: a name set twice
// keeps its first place and its last value (docs/driver.md).
template <class Value>
class Members {
 public:
  void set(const std::string& name, Value value) {
    const auto [at, added] = index_.try_emplace(name, members_.size());
    if (added)
      members_.emplace_back(&at->first, std::move(value));
    else
      members_[at->second].second = std::move(value);
  }
  template <class WriteValue>
  void write(JsonWriter& json, WriteValue writeValue) const {
    json.openObject();
    for (const auto& [name, value] : members_) {
      json.key(*name);
      writeValue(value);
    }
    json.closeObject();
  }

 private:
  // The names live in the index, whose nodes stay where they are.
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::pair<const std::string*, Value>> members_;
};

void writeStrings(JsonWriter& json, const std::vector<std::string>& list) {
  json.openArray();
  for (const std::string& s : list) json.string(s);
  json.closeArray();
}

template <class Map>
void writeCounts(JsonWriter& json, const Map& counts) {
  json.openObject();
  for (const auto& [name, count] : counts) json.key(name).integer(count);
  json.closeObject();
}

void writeColour(JsonWriter& json, const host::Color& c) {
  json.openArray();
  for (const float v : {c.r, c.g, c.b, c.a}) json.number(v);
  json.closeArray();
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

void Driver::print(const std::string& line) {
  // What the scene or a call put into a name or label may not be UTF-8: the writer prints
  // such bytes as U+FFFD, so a line is always JSON.
  out_ << line << std::endl;
  // A reader gone or a disk full: what is left of the script would answer nobody, and the
  // caller must not be told it went well.
  if (!out_) {
    err_ << "juegoquiz: cannot write the driver's output: " << app::outputFailure() << std::endl;
    throw Stop{app::kExitFailed};
  }
}

std::string Driver::dump(unsigned parts) {
  JsonWriter j;
  j.openObject();
  j.key("frame").integer(host_->frame());
  j.key("time").number(host_->time());
  if (parts & kRecord) {
    j.key("record");
    if (hooks_.record) {
      hooks_.record(j);
    } else {
      j.openObject();
      j.closeObject();
    }
  }
  std::vector<std::string> shown, active;
  Members<std::string> labels;
  Members<const host::Animator*> animator;
  Members<const host::Image*> images;
  if (parts & (kShown | kActive | kLabels | kAnimator | kImages)) {
    host_->forEach([&](host::SceneObject& o) {
      if ((parts & kShown) && o.shownInHierarchy()) shown.push_back(o.name());
      if ((parts & kActive) && o.shownSelf()) active.push_back(o.name());
      if (const host::Label* l = o.label(); l && (parts & kLabels)) labels.set(o.name(), l->text);
      if (const host::Image* i = o.image(); i && (parts & kImages)) images.set(o.name(), i);
      if (const host::Animator* a = o.animator(); a && (parts & kAnimator))
        animator.set(o.name(), a);
    });
  }
  if (parts & kShown) {
    std::sort(shown.begin(), shown.end());
    writeStrings(j.key("shown"), shown);
  }
  if (parts & kActive) {
    std::sort(active.begin(), active.end());
    writeStrings(j.key("active"), active);
  }
  if (parts & kLabels) labels.write(j.key("labels"), [&](const std::string& t) { j.string(t); });
  if (parts & kSpawned) writeCounts(j.key("spawned"), host_->spawnedCounts());
  if (parts & kAudio) writeCounts(j.key("audio"), host_->audioCounts());
  if (parts & kAnimator)
    animator.write(j.key("animator"), [&](const host::Animator* a) {
      j.openObject();
      for (const auto& [param, p] : a->parameters()) {
        j.key(param);
        if (p.isTrigger)
          j.integer(p.fired);
        else
          j.boolean(p.value);
      }
      j.closeObject();
    });
  if (parts & kImages)
    images.write(j.key("images"), [&](const host::Image* i) {
      j.openObject();
      writeColour(j.key("rgba"), i->color);
      j.key("hit").boolean(i->hit);
      j.closeObject();
    });
  if (parts & kUrls) writeStrings(j.key("urls"), services_->urls.opened);
  if (parts & kSaves) j.key("saves").integer(hooks_.saves ? hooks_.saves() : 0);
  if (parts & kLog) {
    const host::RecordingLog& log = services_->log;
    j.key("log").openArray();
    if (log.dropped != 0) j.string("(" + std::to_string(log.dropped) + " earlier lines not kept)");
    for (const std::string& line : log.lines) j.string(line);
    j.closeArray();
  }
  if (parts & kRequests) writeStrings(j.key("requests"), services_->frontEnd.requests);
  if (parts & kValues) {
    j.key("values").openObject();
    for (const auto& [name, value] : host_->values()) j.key(name).string(value);
    j.closeObject();
  }
  j.closeObject();
  return j.take();
}

std::string Driver::buttons() {
  JsonWriter list;
  list.openArray();
  host_->forEach([&](host::SceneObject& o) {
    if (!o.button()) return;
    list.openObject();
    list.key("name").string(o.name());
    list.key("shown").boolean(o.shownInHierarchy());
    list.key("calls").openArray();
    for (const host::Binding& b : o.button()->bindings) list.string(b.describe());
    list.closeArray();
    list.closeObject();
  });
  list.closeArray();
  return list.take();
}

std::string Driver::objects() {
  JsonWriter list;
  list.openArray();
  host_->forEach([&](host::SceneObject& o) {
    list.openObject();
    list.key("name").string(o.name());
    list.key("parent");
    if (o.parent())
      list.string(o.parent()->name());
    else
      list.null();
    list.key("self").boolean(o.shownSelf());
    list.key("shown").boolean(o.shownInHierarchy());
    const host::Rect& r = o.rect();
    list.key("rect").openArray();
    for (const float v : {r.x, r.y, r.w, r.h}) list.number(v);
    list.closeArray();
    list.key("components").openArray();
    for (const auto& c : o.components()) list.string(c->componentClass().name);
    list.closeArray();
    list.closeObject();
  });
  list.closeArray();
  return list.take();
}

}  // namespace driver
