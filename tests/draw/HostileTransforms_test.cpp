// Poses that multiply: looks, tweens, effects and stacks nested or piled up as a scene may write
// them, each within the loader's bounds. The host keeps every drawn rectangle a number within
// reach of the canvas (host/Motion.h), and the painter makes a frame of numbers of it, with
// nothing cast to int that is not one (the sanitizers' build stops at such a cast).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "draw/Painter.h"
#include "host/Host.h"
#include "host/RecordingServices.h"
#include "host/SceneLoader.h"
#include "tests/draw/TestFonts.h"
#include "tests/support/CaseName.h"

namespace draw_tests {
namespace {

using testing_support::PrintTo;

// `count` entries, the first `first`, each the child of the one before when `nested`.
std::string chain(int count, bool nested, const std::string& body) {
  std::string objects;
  for (int i = 0; i < count; ++i) {
    objects += i ? ", " : "";
    objects += R"({"name": "N)" + std::to_string(i) + R"(", )";
    if (nested && i > 0) objects += R"("parent": "N)" + std::to_string(i - 1) + R"(", )";
    objects += body + "}";
  }
  return objects;
}

struct Hostile {
  const char* name;
  std::string scene;
  std::function<void(host::Host&)> act;
};

void pressAll(host::Host& h) {
  for (int i = 0;; ++i) {
    host::SceneObject* o = h.find("N" + std::to_string(i));
    if (!o) break;
    h.press(*o);
    h.runFrame(1.0 / 60);
  }
}

void trigger(host::Host& h, const std::string& object, int parameters, bool asBool) {
  host::Animator* a = h.find(object)->animator();
  for (int p = 0; p < parameters; ++p) {
    if (asBool)
      a->setBool("P" + std::to_string(p), true);
    else
      a->setTrigger("P" + std::to_string(p));
  }
}

std::string parameters(int count, const std::string& body) {
  std::string list;
  for (int p = 0; p < count; ++p)
    list +=
        (p ? ", " : "") + std::string(R"({"name": "P)") + std::to_string(p) + R"(", )" + body + "}";
  return R"("animator": {"parameters": [)" + list + "]}";
}

class HostileTransforms : public testing::TestWithParam<Hostile> {};

TEST_P(HostileTransforms, DrawRectanglesOfNumbersAndPaintAFrameOfNumbers) {
  host::Registry registry;
  host::RecordingServices services;
  host::Host h(registry, services.services());
  h.addScene(host::parseScene(GetParam().scene, "t.json", registry));
  h.loadScene("S");
  h.runFrame(1.0 / 60);
  GetParam().act(h);
  h.runFrame(0.05);  // within every tween and effect
  host::DrawList list;
  h.buildDrawList(list);
  ASSERT_FALSE(list.items.empty());
  // A placed rectangle lies within 100,000 units of the canvas, 10,000 wide: scaled by at most
  // 64 and moved by at most ten million, it stays within these.
  constexpr float kFar = 1e5f * 64 + 1e7f, kWide = 1e4f * 64;
  for (const host::DrawItem& item : list.items) {
    const host::Rect& r = item.rect;
    EXPECT_TRUE(std::abs(r.x) <= kFar && std::abs(r.y) <= kFar) << item.object->name();
    EXPECT_TRUE(r.w >= 0 && r.w <= kWide && r.h >= 0 && r.h <= kWide) << item.object->name();
    EXPECT_TRUE(std::isfinite(item.radius) && std::isfinite(item.textSize)) << item.object->name();
  }
  draw::Painter painter(gameFonts());
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{54, 96}}) {
    const draw::Frame& f = painter.paint(list, width, height);
    for (const draw::Vertex& v : f.shapes.vertices())
      ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    for (const draw::PixelRect& r : f.shapes.rects())
      ASSERT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) &&
                  std::isfinite(r.h));
  }
}

const std::string kBox = R"("rect": [1, 1, 10, 10], "image": {"shape": "roundrect", "radius": 3},
                             "label": {"text": "x"})";

INSTANTIATE_TEST_SUITE_P(
    Draw, HostileTransforms,
    testing::Values(
        // The attack's: each pressed, each chosen, each 4 times its parent: 4^63.
        Hostile{"nested_chosen_looks",
                R"({"scene": "S", "looks": {"big": {"chosen": {"scale": 4}}}, "objects": [)" +
                    chain(63, true, kBox + R"(, "button": {"calls": []}, "look": "big")") + "]}",
                pressAll},
        Hostile{
            "nested_tweens",
            R"({"scene": "S", "objects": [)" +
                chain(70, true,
                      kBox + ", " + parameters(1, R"("kind": "trigger", "tween": {"scale": [4, 4],
                                             "x": [10000, 10000], "duration": 1})")) +
                "]}",
            [](host::Host& h) {
              for (int i = 0; i < 70; ++i) trigger(h, "N" + std::to_string(i), 1, false);
            }},
        // One object, a hundred bursts at once (each 2.2 times at its end) and tweens of 4.
        Hostile{
            "bursts_on_one_object",
            R"({"scene": "S", "objects": [{"name": "A", )" + kBox + ", " +
                parameters(100, R"("kind": "bool", "effect": "burst")") + "}, " +
                R"({"name": "B", )" + kBox + ", " +
                parameters(100,
                           R"("kind": "trigger", "tween": {"scale": [4, 4]}, "effect": "pulse")") +
                "}]}",
            [](host::Host& h) {
              trigger(h, "A", 100, true);
              trigger(h, "B", 100, false);
              h.runFrame(0.4);
            }},
        // A stack of tall children, far apart: each lifted below the one before.
        Hostile{
            "a_stack_of_tall_children",
            R"({"scene": "S", "objects": [{"name": "Lista", "stack": {"gap": 10000}}, )" +
                chain(3000, false, R"("parent": "Lista", "rect": [0, 0, 10, 10000], "image": {})") +
                "]}",
            [](host::Host&) {}}),
    testing_support::caseName<Hostile>);

}  // namespace
}  // namespace draw_tests
