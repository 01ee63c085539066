// Anti-aliasing through the software renderer: a circle's, a turned square's and a rounded
// card's edges are partly covered pixels all round, nothing reaches past the true edge, their
// insides are the fill colour with no crack or seam, and a rectangle on whole pixels keeps
// hard edges. A part drawn over another leaves no trace of the one beneath.
#include <gtest/gtest.h>

#include <algorithm>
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
// Corners of radius 30.
bool inCard(float x, float y, float by) {
  const float dx = std::max(std::abs(x - 270) - 70, 0.f),
              dy = std::max(std::abs(y - 480) - 70, 0.f);
  return inRect(x, y, by) && std::hypot(dx, dy) < 30 - by;
}

const Row rows[] = {
    {"circle", host::Shape::Circle, 0, inCircle},
    {"turned_square", host::Shape::Rect, 0.5f, inTurnedSquare},
    {"pixel_rectangle", host::Shape::Rect, 0, inRect},
    {"rounded_card", host::Shape::RoundRect, 0, inCard},
};

class AntiAliasing : public testing::TestWithParam<Row> {};

TEST_P(AntiAliasing, EdgesArePartlyCoveredAndInsidesWhole) {
  const Row& r = GetParam();
  DrawScene s;
  s.image(host::Shape::Rect, {0, 0, 540, 960}, {0, 0, 0, 1});
  host::DrawItem& shape = s.image(r.shape, {170, 380, 200, 200}, {1, 1, 1, 1}, 30);
  shape.rotation = r.rotation;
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
      // A pixel whose centre is more than half its diagonal (0.71) outside the edge lies
      // wholly outside; a curve's segments run inside it by at most a quarter pixel.
      if (r.within(cx, cy, 1)) {
        cracks += v != 255;
      } else if (!r.within(cx, cy, -0.75f)) {
        spill += v != 0;
      } else if (r.shape != host::Shape::RoundRect ||
                 (std::abs(cx - 270) > 75 && std::abs(cy - 480) > 75)) {
        // (A card's straight sides lie on whole pixels: only its corners are curves.)
        ++edge;
        partial += v > 20 && v < 235;
      }
    }
  EXPECT_EQ(cracks, 0) << "the inside is whole";
  EXPECT_EQ(spill, 0) << "nothing past the edge";
  if (r.rotation == 0 && r.shape == host::Shape::Rect)
    EXPECT_EQ(partial, 0) << "whole-pixel rectangles need no smoothing";
  else
    EXPECT_GT(partial, edge / 5) << "partly covered pixels all round";
}

INSTANTIATE_TEST_SUITE_P(Frontend, AntiAliasing, testing::ValuesIn(rows),
                         testing_support::caseName<Row>);

// An eye under a lid: a white disc, then a lid in the body's colour over its top half with a
// pixel to spare. Under the lid nothing of the white may show, nor a dark rim of either.
TEST(AntiAliasingLayers, APartCoveredByAnotherLeavesNoOutline) {
  DrawScene s;
  s.image(host::Shape::Rect, {0, 0, 540, 960}, {0.3f, 0.5f, 0.9f, 1});
  s.image(host::Shape::Circle, {220, 430, 100, 100}, {1, 1, 1, 1});
  s.image(host::Shape::RoundRect, {218.6f, 428.6f, 102.8f, 52}, {0.3f, 0.5f, 0.9f, 1}, 0).rotation =
      0.3f;  // turned: a polygon of its own with slanted edges
  frontend::Offscreen target(540, 960);
  target.draw(s.list);
  const SDL_Surface& px = target.surface();
  const float c = std::cos(0.3f), sn = std::sin(0.3f);
  int traces = 0;
  for (int y = 400; y < 560; ++y)
    for (int x = 190; x < 350; ++x) {
      // Into the lid's own frame: well inside it, the body's colour alone.
      const float dx = static_cast<float>(x) + 0.5f - 270,
                  dy = static_cast<float>(y) + 0.5f - 454.6f;
      const float u = dx * c + dy * sn, v = -dx * sn + dy * c;
      if (std::abs(u) > 51.4f - 1 || std::abs(v) > 26 - 1) continue;
      Uint8 red, g, b;
      const auto* row = static_cast<const Uint8*>(px.pixels) + y * px.pitch;
      SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], px.format, &red, &g, &b);
      traces += !(red == 77 && g == 128 && b == 230);
    }
  EXPECT_EQ(traces, 0);
}

}  // namespace
}  // namespace frontend_tests
