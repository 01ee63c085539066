/*
 * Turns each named message into one entry of a process-wide list, kept in a function-local static
 * as the observer is. All recorders share that state and it outlives any host, so entries pile up
 * across tests until reset runs.
 */
#include "tests/support/MessageRecorder.h"

#include "host/Host.h"

namespace testing_support {

std::vector<Received>& MessageRecorder::received() {
  static std::vector<Received> all;
  return all;
}

std::function<std::string()>& MessageRecorder::observer() {
  static std::function<std::string()> watching;
  return watching;
}

void MessageRecorder::reset() {
  received().clear();
  observer() = nullptr;
}

void MessageRecorder::note(std::string message) {
  // The observer runs while the entry is being built, before it is appended, so one that reads
  // received() does not yet see this message.
  received().push_back({std::move(message), object().name(), host().frame(),
                        observer() ? observer()() : std::string()});
}

void MessageRecorder::ActivaBoolRestablecer() {
  note("ActivaBoolRestablecer");
}
void MessageRecorder::IniciarSonidoPremio() {
  note("IniciarSonidoPremio");
}
void MessageRecorder::DetenerCoroutines() {
  note("DetenerCoroutines");
}
void MessageRecorder::Color255() {
  note("Color255");
}

const host::ComponentClass* messageRecorderClass(host::Registry& registry) {
  // Repeat calls with the same registry hand back the class already registered.
  if (const auto* found = registry.find("MessageRecorder")) return found;
  using R = MessageRecorder;
  registry.add(host::ClassBuilder<R>("MessageRecorder")
                   .method("ActivaBoolRestablecer", &R::ActivaBoolRestablecer)
                   .method("IniciarSonidoPremio", &R::IniciarSonidoPremio)
                   .method("DetenerCoroutines", &R::DetenerCoroutines)
                   .method("Color255", &R::Color255)
                   .build());
  return registry.find("MessageRecorder");
}

}  // namespace testing_support
