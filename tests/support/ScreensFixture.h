// A host with every class of the game, the Probe and the MessageRecorder registered, plus the
// few queries that the side-screen tests share: copies spawned, frames run until something
// happens, operations invoked as bound controls would.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/Juego.h"
#include "input/FrontEndLink.h"
#include "tests/support/HostFixture.h"
#include "tests/support/MessageRecorder.h"

namespace testing_support {

// A field value naming an object or a template, as scene data writes it.
inline decltype(host::FieldDoc::value) named(std::string name) {
  return name;
}

class ScreensTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    juegoquiz::declararClases(registry);
    input::declareFrontEndLink(registry);
    recorder = messageRecorderClass(registry);
    MessageRecorder::reset();
  }
  void TearDown() override { MessageRecorder::reset(); }

  const host::ComponentClass* cls(std::string_view name) const {
    const host::ComponentClass* found = registry.find(name);
    if (!found) throw std::runtime_error("no class " + std::string(name));
    return found;
  }

  // Queues a public operation for the input phase of the next frame, as a control would.
  void call(std::string_view objectName, std::string_view className, std::string_view operation) {
    host->call(object(objectName), className, operation, std::nullopt);
  }

  int spawned(std::string_view templateName) const {
    auto it = host->spawnedCounts().find(templateName);
    return it == host->spawnedCounts().end() ? 0 : it->second;
  }

  // Times the audio source of objects of that name played (spawned copies carry the
  // template's name).
  int played(std::string_view objectName) const {
    auto it = host->audioCounts().find(objectName);
    return it == host->audioCounts().end() ? 0 : it->second;
  }

  bool exists(std::string_view name) const { return host->find(name) != nullptr; }
  bool shown(std::string_view name) const {
    const host::SceneObject* o = host->find(name);
    return o && o->shownInHierarchy();
  }

  // Runs frames until `done` holds after one, at most `limit`; returns how many ran, or
  // limit + 1 when it never held.
  int framesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (done()) return i;
    }
    return limit + 1;
  }

  const host::ComponentClass* recorder = nullptr;
};

}  // namespace testing_support
