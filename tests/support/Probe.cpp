/*
 * Journals the calls a component receives as lines of the form "what object", in one list shared
 * by all probes. Methods that act on the host and then go on, such as Relay and Reload, write
 * their own line after the request, so its place among the other lines shows what ran in between.
 * Cancel, Hide, Spawn and RemoveOther leave no line of their own.
 */
#include "tests/support/Probe.h"

#include <stdexcept>

#include "host/Host.h"

namespace testing_support {

std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

namespace {
void note(const host::Component& c, std::string what) {
  journal().push_back(std::move(what) + " " + c.object().name());
}
}  // namespace

void Probe::onCreate() {
  note(*this, "create");
}
void Probe::onStart() {
  note(*this, "start");
}
void Probe::onUpdate() {
  // updated_ is set on the first call whatever UpdateOnce says, so turning the flag on later
  // silences the probe from the next call.
  if (UpdateOnce && updated_) return;
  updated_ = true;
  note(*this, "update");
}
void Probe::Ping(std::optional<std::string_view> arg) {
  note(*this, arg ? "Ping(" + std::string(*arg) + ")" : std::string("Ping"));
}
void Probe::Quiet() {
  note(*this, "Quiet");
}
void Probe::Fail() {
  note(*this, "Fail");
  // The line is written before the throw, so a test can see that the call arrived although it
  // failed.
  throw std::runtime_error("deliberate failure");
}
void Probe::Relay() {
  sendMessage(Other, "Ping", "relayed");
  note(*this, "after-relay");
}
void Probe::Wait() {
  startRoutine("Wait", Delay, [this] { note(*this, "step"); });
}
void Probe::Cancel() {
  stopAllRoutines();
}
void Probe::Hide() {
  object().setShown(false);
}
void Probe::Reload() {
  host().loadScene(host().currentScene()->name);
  note(*this, "after-reload");
}
void Probe::Spawn() {
  host().spawn(Copy);
}
void Probe::RemoveOther() {
  host().remove(Other, Delay);
}
// HostTest clears the journal before a test but not this count, so a test must set it or compare
// with an earlier reading.
int Probe::counted = 0;
void Probe::Count() {
  ++counted;
}

const host::ComponentClass* probeClass(host::Registry& registry) {
  if (const auto* found = registry.find("Probe")) return found;
  registry.add(host::ClassBuilder<Probe>("Probe")
                   .field("Other", &Probe::Other)
                   .field("Delay", &Probe::Delay)
                   .field("UpdateOnce", &Probe::UpdateOnce)
                   .field("Copy", &Probe::Copy)
                   .method("Ping", &Probe::Ping)
                   .method("Quiet", &Probe::Quiet)
                   .method("Fail", &Probe::Fail)
                   .method("Relay", &Probe::Relay)
                   .method("Wait", &Probe::Wait)
                   .method("Cancel", &Probe::Cancel)
                   .method("Hide", &Probe::Hide)
                   .method("Reload", &Probe::Reload)
                   .method("Spawn", &Probe::Spawn)
                   .method("RemoveOther", &Probe::RemoveOther)
                   .method("Count", &Probe::Count)
                   .build());
  return registry.find("Probe");
}

}  // namespace testing_support
