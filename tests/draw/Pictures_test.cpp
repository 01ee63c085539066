// The pictures: each stays inside its rectangle at every age and costs a bounded mesh; the
// moving ones are the same at the same age, change with it and end by themselves; the scrim
// keeps only the alpha of its colour.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "draw/Shapes.h"
#include "tests/support/CaseName.h"

namespace draw_tests {
namespace {

using host::Shape;

constexpr int kLastShape = static_cast<int>(Shape::Shadow);

host::DrawItem itemOf(Shape shape, float age, host::Rect rect = {100, 200, 200, 160}) {
  host::DrawItem item;
  item.shape = shape;
  item.rect = rect;
  item.color = {0.9f, 0.5f, 0.2f, 1};
  item.radius = shape == Shape::RoundRect || shape == Shape::Shadow ? 12 : 0;
  item.age = age;
  return item;
}

draw::Mesh meshOf(const host::DrawItem& item, const draw::Letterbox& box) {
  draw::Mesh m;
  m.beginItem();
  draw::addShape(m, box, item);
  return m;
}

// Every vertex and rectangle, in output pixels, within the item's rectangle (plus `slack`).
bool inside(const draw::Mesh& m, const host::DrawItem& item, const draw::Letterbox& box,
            float slack) {
  const host::Vec2 a = box.toOutput({item.rect.x, item.rect.y});
  const host::Vec2 b = box.toOutput({item.rect.x + item.rect.w, item.rect.y + item.rect.h});
  auto in = [&](float x, float y) {
    return x >= a.x - slack && x <= b.x + slack && y >= a.y - slack && y <= b.y + slack;
  };
  for (const draw::Vertex& v : m.vertices())
    if (!in(v.x, v.y)) return false;
  for (const draw::PixelRect& r : m.rects())
    if (!in(r.x, r.y) || !in(r.x + r.w, r.y + r.h)) return false;
  return true;
}

const float kAges[] = {0, 0.05f, 0.3f, 0.6f, 0.89f, 1.5f, 2.7f, 10};

TEST(Pictures, EveryShapeStaysInItsRectangleAtEveryAgeWithABoundedMesh) {
  const draw::Letterbox box = draw::Letterbox::fit({540, 960}, 1080, 1920);
  for (int s = 0; s <= kLastShape; ++s) {
    for (float age : kAges) {
      const host::DrawItem item = itemOf(static_cast<Shape>(s), age);
      const draw::Mesh m = meshOf(item, box);
      // A rounded pixel rectangle may reach a pixel past its float edge when it snaps.
      EXPECT_TRUE(inside(m, item, box, 1.01f)) << "shape " << s << " at " << age;
      EXPECT_LT(m.vertices().size(), 3000u) << "shape " << s << " at " << age;
    }
  }
}

struct Moving {
  const char* name;
  Shape shape;
  float seconds;
};
using testing_support::PrintTo;
const Moving kMoving[] = {
    {"burst", Shape::Burst, host::kBurstPictureSeconds},
    {"confetti", Shape::Confetti, host::kConfettiPictureSeconds},
};

class MovingPicture : public testing::TestWithParam<Moving> {};

bool sameMesh(const draw::Mesh& a, const draw::Mesh& b) {
  if (a.vertices().size() != b.vertices().size() || a.indices() != b.indices()) return false;
  for (std::size_t i = 0; i < a.vertices().size(); ++i) {
    const draw::Vertex& p = a.vertices()[i];
    const draw::Vertex& q = b.vertices()[i];
    if (p.x != q.x || p.y != q.y || !(p.colour == q.colour)) return false;
  }
  return true;
}

TEST_P(MovingPicture, IsTheSameAtTheSameAgeMovesWithItAndEnds) {
  const Moving& c = GetParam();
  const draw::Letterbox box = draw::Letterbox::fit({540, 960}, 540, 960);
  const float early = c.seconds * 0.2f;
  const draw::Mesh once = meshOf(itemOf(c.shape, early), box);
  ASSERT_FALSE(once.vertices().empty());
  // Drawn again later in a process, with other pictures drawn between: the same.
  meshOf(itemOf(c.shape, c.seconds * 0.7f), box);
  EXPECT_TRUE(sameMesh(once, meshOf(itemOf(c.shape, early), box)));
  EXPECT_FALSE(sameMesh(once, meshOf(itemOf(c.shape, early + 0.05f), box))) << "it moves";
  // Later it fades: less alpha in all.
  auto alpha = [](const draw::Mesh& m) {
    long sum = 0;
    for (const draw::Vertex& v : m.vertices()) sum += v.colour.a;
    return sum / std::max<long>(static_cast<long>(m.vertices().size()), 1);
  };
  EXPECT_LT(alpha(meshOf(itemOf(c.shape, c.seconds * 0.97f), box)), alpha(once));
  for (float after :
       {c.seconds, c.seconds + 0.01f, 100.f, -1.f, std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::infinity()})
    EXPECT_TRUE(meshOf(itemOf(c.shape, after), box).empty()) << "at " << after;
}

INSTANTIATE_TEST_SUITE_P(Draw, MovingPicture, testing::ValuesIn(kMoving),
                         testing_support::caseName<Moving>);

TEST(Pictures, TheScrimDarkensWhateverItsColourSays) {
  const draw::Letterbox box = draw::Letterbox::fit({540, 960}, 540, 960);
  host::DrawItem item = itemOf(Shape::Scrim, 0, {0, 0, 540, 960});
  item.color = {1, 1, 1, 100.f / 255};  // white at 100/255, as a panel's colour names it
  const draw::Mesh m = meshOf(item, box);
  ASSERT_EQ(m.rects().size(), 1u);
  EXPECT_EQ(m.rects()[0].colour, (draw::Rgba8{0, 0, 0, 100}));
  EXPECT_EQ(m.rects()[0].w, 540);
}

TEST(Pictures, TheShadowFadesToNothingAtItsEdge) {
  const draw::Letterbox box = draw::Letterbox::fit({540, 960}, 540, 960);
  const host::DrawItem item = itemOf(Shape::Shadow, 0, {100, 100, 200, 120});
  const draw::Mesh m = meshOf(item, box);
  int clearOnEdge = 0;
  for (const draw::Vertex& v : m.vertices()) {
    const bool onEdge = std::abs(v.x - 100) < 0.01f || std::abs(v.x - 300) < 0.01f ||
                        std::abs(v.y - 100) < 0.01f || std::abs(v.y - 220) < 0.01f;
    if (onEdge) {
      EXPECT_EQ(v.colour.a, 0) << v.x << ", " << v.y;
      ++clearOnEdge;
    }
  }
  EXPECT_GE(clearOnEdge, 8) << "both ends of every straight side";
  EXPECT_FALSE(m.rects().empty()) << "its core is pixel rectangles, cheap to fill";
  EXPECT_TRUE(m.outlines().empty()) << "already soft: no feathered edge of its own";
}

}  // namespace
}  // namespace draw_tests
