// Scene documents are outside input too (--scene, --check-scene): whatever the bytes, the
// loader either returns a scene or throws SceneError. A scene it accepts is then played as a
// player would, against the game's own classes: a few frames, every shown button pressed (nested
// ones too, in three rounds, so that a button another one shows is pressed as well, and looks
// compose as deep as a scene nests them), the pointer held over a button, taps over the canvas,
// every key, the wide arrangement, game time run on past the delays of removals and routines;
// after each step the draw list is built and painted, small, so that a fault of the host or of
// the drawing that only scene data can reach (a link to a removed object, a pose multiplied past
// the float range) shows here under the sanitizers. Each input plays a bounded number of
// frames, so the fuzzer stays fast.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "draw/Painter.h"
#include "game/Juego.h"
#include "game/progress/RegistroProgreso.h"
#include "host/DrawList.h"
#include "host/Failure.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/SceneLoader.h"
#include "input/FrontEndLink.h"

namespace {

// Presses of one input, in all rounds: a scene of 8 KB holds a few hundred buttons at most.
constexpr std::size_t kMostPresses = 600;
constexpr int kRounds = 3;

std::vector<unsigned char> fontFile(const char* name) {
  const std::string path = std::string(JUEGOQUIZ_FONT_DIR) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path + " (fonts-dejavu-core)");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One painter for the whole run, as a front end keeps one: its caches carry over from input to
// input, within their bounds. A tenth of the canvas a side: every item is built as on a screen,
// at a hundredth of the pixels.
draw::Painter& painter() {
  static draw::Painter p(
      draw::Fonts{draw::Font(fontFile("DejaVuSans.ttf"), "DejaVuSans.ttf"),
                  draw::Font(fontFile("DejaVuSans-Bold.ttf"), "DejaVuSans-Bold.ttf")});
  return p;
}

void step(host::Host& h, host::DrawList& list, double length = 1.0 / 60) {
  h.runFrame(length);
  h.buildDrawList(list);
  painter().paint(list, 54, 96);
}

// The buttons shown now, in tree order.
std::vector<host::ObjectRef> shownButtons(const host::Host& h) {
  std::vector<host::ObjectRef> buttons;
  h.forEach([&](host::SceneObject& o) {
    if (o.button() && o.shownInHierarchy()) buttons.push_back(o.ref());
  });
  return buttons;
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

  // Round after round, the other way each time; a press may load the scene anew, or hide
  // and show buttons.
  std::size_t presses = 0;
  for (int round = 0; round < kRounds && presses < kMostPresses; ++round) {
    std::vector<host::ObjectRef> buttons = shownButtons(h);
    if (round % 2 == 1) std::reverse(buttons.begin(), buttons.end());
    for (const host::ObjectRef& b : buttons) {
      if (presses++ >= kMostPresses) break;
      if (host::SceneObject* o = b.get()) h.press(*o);
      step(h, list);
    }
  }
  // Hover and pressed looks: the pointer down over the last button shown, then moved off.
  if (const std::vector<host::ObjectRef> buttons = shownButtons(h); !buttons.empty()) {
    if (const host::SceneObject* o = buttons.back().get()) {
      h.pointerDown(o->rect().centre());
      step(h, list);
      h.pointerMove({-1, -1});
      step(h, list);
      h.pointerUp({-1, -1});
    }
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
  // The other arrangement, where a scene has one.
  h.setWide(true);
  step(h, list);
  h.setWide(false);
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
