// Scene documents are outside input too (--scene, --check-scene): whatever the bytes, the
// loader either returns a scene or throws SceneError. A scene it accepts is then played as a
// player would, against the game's own classes: a few frames, every shown button pressed, taps
// over the canvas, every key, game time run on past the delays of removals and routines, and
// the draw list built after each step, so that a fault of the host that only scene data can
// reach (a link to a removed object, a removal during a start-up) shows here under the
// sanitizers. Each input plays a bounded number of frames, so the fuzzer stays fast.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/Juego.h"
#include "game/progress/RegistroProgreso.h"
#include "host/DrawList.h"
#include "host/Failure.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/SceneLoader.h"
#include "input/FrontEndLink.h"

namespace {

constexpr std::size_t kMostButtons = 32;

void step(host::Host& h, host::DrawList& list, double length = 1.0 / 60) {
  h.runFrame(length);
  h.buildDrawList(list);
}

void play(const host::Registry& registry, host::SceneDoc doc) {
  host::RecordingServices services;
  // Saves fail, and go to the log: nothing is written outside.
  services.dataFolder.folder = "/nonexistent-juegoquiz-fuzz";
  juegoquiz::reiniciarProceso();
  host::Host h(registry, services.services());
  const std::string name = doc.name;
  const host::Vec2 canvas = doc.canvas;
  h.addScene(std::move(doc));
  h.loadScene(name);
  host::DrawList list;
  for (int i = 0; i < 3; ++i) step(h, list);

  std::vector<host::ObjectRef> buttons;
  h.forEach([&](host::SceneObject& o) {
    if (buttons.size() < kMostButtons && o.button() && o.shownInHierarchy())
      buttons.push_back(o.ref());
  });
  for (const host::ObjectRef& b : buttons) {
    if (host::SceneObject* o = b.get()) h.press(*o);
    step(h, list);
  }
  for (float y = 0.125f; y < 1; y += 0.25f)
    for (float x = 0.25f; x < 1; x += 0.5f) {
      h.tap({x * canvas.x, y * canvas.y});
      step(h, list);
    }
  for (host::Key k : {host::Key::Tab, host::Key::Enter, host::Key::Right, host::Key::Space,
                      host::Key::ShiftTab, host::Key::Escape}) {
    h.key(k);
    step(h, list);
  }
  // On past the delays that scenes give removals and routines.
  for (int i = 0; i < 8; ++i) step(h, list, 0.5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const host::Registry registry = [] {
    host::Registry r;
    juegoquiz::declararClases(r);
    input::declareFrontEndLink(r);
    return r;
  }();
  host::SceneDoc doc;
  try {
    doc = host::parseScene(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json",
                           registry);
  } catch (const host::SceneError&) {
    return 0;
  }
  play(registry, std::move(doc));
  return 0;
}
