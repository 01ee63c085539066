// Anti-aliasing through the software renderer: a circle's and a turned square's edges are
// partly covered pixels all round, their insides the fill colour with no crack, and a
// rectangle on whole pixels keeps hard edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/frontend/Screenshot.h"
#include "tests/frontend/DrawScene.h"
#include "tests/support/CaseName.h"

namespace frontend_tests {
namespace {

struct Row {
  const char* name;
  host::Shape shape;
  float rotation;
  // Whether the pixel centre (x, y) lies inside the shape, `by` pixels in from its edge.
  bool (*within)(float x, float y, float by);
};
using testing_support::PrintTo;

// Both shapes centred at (270, 480), 200 across.
bool inCircle(float x, float y, float by) {
  return std::hypot(x - 270, y - 480) < 100 - by;
}
bool inTurnedSquare(float x, float y, float by) {
  const float c = std::cos(-0.5f), s = std::sin(-0.5f);
  const float dx = x - 270, dy = y - 480;
  const float u = dx * c - dy * s, v = dx * s + dy * c;
  return std::abs(u) < 100 - by && std::abs(v) < 100 - by;
}
bool inRect(float x, float y, float by) {
  return std::abs(x - 270) < 100 - by && std::abs(y - 480) < 100 - by;
}

const Row rows[] = {
    {"circle", host::Shape::Circle, 0, inCircle},
    {"turned_square", host::Shape::Rect, 0.5f, inTurnedSquare},
    {"pixel_rectangle", host::Shape::Rect, 0, inRect},
};

class AntiAliasing : public testing::TestWithParam<Row> {};

TEST_P(AntiAliasing, EdgesArePartlyCoveredAndInsidesWhole) {
  const Row& r = GetParam();
  DrawScene s;
  s.image(host::Shape::Rect, {0, 0, 540, 960}, {0, 0, 0, 1});
  s.image(r.shape, {170, 380, 200, 200}, {1, 1, 1, 1}).rotation = r.rotation;
  frontend::Offscreen target(540, 960);
  target.draw(s.list);
  const SDL_Surface& px = target.surface();
  auto grey = [&](int x, int y) {
    Uint8 red, g, b;
    const auto* row = static_cast<const Uint8*>(px.pixels) + y * px.pitch;
    SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], px.format, &red, &g, &b);
    return static_cast<int>(g);
  };
  int edge = 0, partial = 0, cracks = 0, spill = 0;
  for (int y = 340; y < 620; ++y)
    for (int x = 130; x < 410; ++x) {
      const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
      const int v = grey(x, y);
      if (r.within(cx, cy, 1.5f)) {
        cracks += v != 255;
      } else if (!r.within(cx, cy, -2.5f)) {
        spill += v != 0;
      } else {
        ++edge;
        partial += v > 20 && v < 235;
      }
    }
  EXPECT_EQ(cracks, 0) << "the inside is whole";
  EXPECT_EQ(spill, 0) << "nothing beyond the fringe";
  if (r.rotation == 0 && r.shape == host::Shape::Rect)
    EXPECT_EQ(partial, 0) << "whole-pixel rectangles need no fringe";
  else
    EXPECT_GT(partial, edge / 5) << "partly covered pixels all round";
}

INSTANTIATE_TEST_SUITE_P(Frontend, AntiAliasing, testing::ValuesIn(rows),
                         testing_support::caseName<Row>);

}  // namespace
}  // namespace frontend_tests
