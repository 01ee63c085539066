// A component that writes every call it receives into one journal, so tests can read the
// order in which the host called components ("create A", "start A", "update A", "Ping A x").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Component.h"
#include "host/Registry.h"

namespace testing_support {

std::vector<std::string>& journal();

class Probe : public host::Component {
 public:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  void Ping(std::optional<std::string_view> arg);
  void Quiet();
  void Fail();
  // Sends "Ping" to Other, then journals that it went on.
  void Relay();
  // Starts a routine that journals "step" after Delay seconds.
  void Wait();
  void Cancel();
  void Hide();
  // Asks for a reload of the current scene, then journals that it went on.
  void Reload();
  // Spawns a copy of Copy.
  void Spawn();
  // Removes Other after Delay seconds.
  void RemoveOther();
  // Counts calls in process-wide state, which a scene load must keep.
  void Count();
  static int counted;

  host::ObjectRef Other;
  host::TemplateRef Copy = nullptr;
  float Delay = 1;
  bool UpdateOnce = false;  // journal only the first per-frame call

 private:
  bool updated_ = false;
};

const host::ComponentClass* probeClass(host::Registry& registry);

}  // namespace testing_support
