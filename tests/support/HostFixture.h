// A host with recording services and the Probe component, for tests of the host itself.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/Host.h"
#include "host/RecordingServices.h"
#include "tests/support/Probe.h"
#include "tests/support/SceneBuilder.h"

namespace testing_support {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    probe = probeClass(registry);
  }

  // Loads `s` as the scene "Test" (the first load: at once, before any frame).
  void load(host::SceneDoc s) {
    std::string name = s.name;
    host = std::make_unique<host::Host>(registry, services.services());
    host->addScene(std::move(s));
    host->loadScene(name);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) host->runFrame(1.0 / 60);
  }
  host::SceneObject& object(std::string_view name) {
    host::SceneObject* o = host->find(name);
    if (!o) throw std::runtime_error("no object " + std::string(name));
    return *o;
  }

  host::Registry registry;
  const host::ComponentClass* probe = nullptr;
  host::RecordingServices services;
  std::unique_ptr<host::Host> host;
};

}  // namespace testing_support
