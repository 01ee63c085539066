// Tessellation takes any finite geometry, and even infinite or NaN sizes, without undefined
// behaviour (the fuzz preset's UBSan sees a float converted to an int out of range) and
// with a bounded number of segments per curve. Each shape also records its silhouette, where
// a feathered edge will grow: the outline must enclose exactly the area its triangles cover.
#include "draw/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include "tests/support/CaseName.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr draw::Rgba8 kWhite{255, 255, 255, 255};

TEST(Mesh, CurvesGetMoreSegmentsAsTheyGrowUpToABound) {
  draw::Mesh mesh;
  EXPECT_EQ(mesh.segments(0), 8);
  EXPECT_EQ(mesh.segments(-5), 8);
  EXPECT_EQ(mesh.segments(kNaN), 8);
  const int small = mesh.segments(10);
  const int large = mesh.segments(1000);
  EXPECT_GT(small, 8);
  EXPECT_GT(large, small);
  // Past the point where the step rounds to nothing in float.
  for (float radius : {1e6f, 1e8f, 3e38f, kInf}) EXPECT_EQ(mesh.segments(radius), 256) << radius;
}

TEST(Mesh, HugeShapesMakeABoundedMesh) {
  draw::Mesh mesh;
  mesh.fillRoundRect({0, 0, 1e4f, 1e4f}, 1e8f, kWhite);
  mesh.strokeRoundRect({0, 0, 1e4f, 1e4f}, 1e8f, 1e4f, kWhite);
  mesh.fillEllipse({0, 0}, 1e8f, 1e8f, kWhite);
  mesh.fillEllipseBand({0, 0}, 1e8f, 1e8f, 10, kWhite);
  mesh.fillArc({0, 0}, 1e8f, 10, 0, 1e30f, kWhite, kWhite);
  mesh.place(draw::Placement::turned({}, {0, 0}, 0.5f));
  mesh.fillRoundRect({-1e5f, -1e5f, 1e4f, 1e4f}, 1e8f, kWhite);
  EXPECT_LT(mesh.vertices().size(), 10000u);
  for (const draw::Vertex& v : mesh.vertices()) {
    EXPECT_TRUE(std::isfinite(v.x));
    EXPECT_TRUE(std::isfinite(v.y));
  }
}

double triangleArea(const draw::Mesh& m) {
  double sum = 0;
  for (const draw::Mesh::Run& run : m.runs()) {
    if (run.rect) continue;
    for (std::size_t i = run.begin; i < run.end; i += 3) {
      const draw::Vertex& a = m.vertices()[static_cast<std::size_t>(m.indices()[i])];
      const draw::Vertex& b = m.vertices()[static_cast<std::size_t>(m.indices()[i + 1])];
      const draw::Vertex& c = m.vertices()[static_cast<std::size_t>(m.indices()[i + 2])];
      sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  }
  return sum;
}

// Shoelace area of an outline, signed by its winding.
double outlineArea(const draw::Mesh& m, const draw::Mesh::Outline& o) {
  double sum = 0;
  for (std::size_t i = o.begin; i < o.end; ++i) {
    const std::size_t j = i + 1 < o.end ? i + 1 : o.begin;
    const draw::Vertex& a = m.vertices()[static_cast<std::size_t>(m.outlineIndices()[i])];
    const draw::Vertex& b = m.vertices()[static_cast<std::size_t>(m.outlineIndices()[j])];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum / 2;
}

struct Silhouette {
  const char* name;
  std::function<void(draw::Mesh&)> draw;
  int closedLoops;  // 2: a band, the inner loop a hole
};

const float kPi = std::numbers::pi_v<float>;

const Silhouette kSilhouettes[] = {
    {"convex",
     [](draw::Mesh& m) {
       const host::Vec2 p[] = {{10, 10}, {90, 20}, {70, 80}, {20, 60}};
       m.fillConvex(p, kWhite);
     },
     1},
    {"ellipse",
     [](draw::Mesh& m) {
       m.fillEllipse({100, 100}, 60, 40, kWhite);
     },
     1},
    {"star_fan",
     [](draw::Mesh& m) {
       std::vector<host::Vec2> rim;
       for (int k = 0; k < 10; ++k) {
         const float a = -kPi / 2 + static_cast<float>(k) * kPi / 5;
         const float r = k % 2 ? 20.f : 50.f;
         rim.push_back({100 + r * std::cos(a), 100 + r * std::sin(a)});
       }
       m.fillFan({100, 100}, rim, kWhite);
     },
     1},
    {"ring",
     [](draw::Mesh& m) {
       m.fillEllipseBand({100, 100}, 60, 50, 12, kWhite);
     },
     2},
    {"arc",
     [](draw::Mesh& m) {
       m.fillArc({100, 100}, 60, 15, 0.3f, 2.5f, kWhite, kWhite);
     },
     1},
    {"polyline",
     [](draw::Mesh& m) {
       const host::Vec2 p[] = {{20, 50}, {60, 90}, {140, 20}};
       m.strokePolyline(p, 12, kWhite);
     },
     1},
    {"turned_rect",
     [](draw::Mesh& m) {
       m.place(draw::Placement::turned({}, {50, 50}, 0.4f));
       m.fillRect({20, 30, 60, 40}, kWhite);
     },
     1},
    {"stroked_round_rect",
     [](draw::Mesh& m) {
       m.strokeRoundRect({20, 20, 200, 100}, 16, 6, kWhite);
     },
     2},
};

class MeshSilhouette : public ::testing::TestWithParam<Silhouette> {};

TEST_P(MeshSilhouette, EnclosesWhatItsTrianglesCover) {
  draw::Mesh m;
  GetParam().draw(m);
  int closed = 0;
  double enclosed = 0;
  double largest = 0;
  for (const draw::Mesh::Outline& o : m.outlines()) {
    ASSERT_TRUE(o.closed);
    ++closed;
    const double a = std::abs(outlineArea(m, o));
    enclosed += a;
    largest = std::max(largest, a);
  }
  ASSERT_EQ(closed, GetParam().closedLoops);
  // A band's inner loop is its hole: the outer loop less the inner one.
  const double area = closed == 2 ? 2 * largest - enclosed : enclosed;
  EXPECT_NEAR(area, triangleArea(m), 1e-3 * triangleArea(m));
}

INSTANTIATE_TEST_SUITE_P(Draw, MeshSilhouette, ::testing::ValuesIn(kSilhouettes),
                         testing_support::caseName<Silhouette>);

TEST(Mesh, PixelRoundedCornersAreQuarterDiscsOnWholePixels) {
  draw::Mesh m;
  m.fillRoundRect({10.3f, 10.6f, 100, 60}, 12, kWhite);
  ASSERT_EQ(m.outlines().size(), 4u) << "one loop per corner; the rest are pixel rectangles";
  int cornerRuns = 0;
  for (const draw::Mesh::Run& r : m.runs()) {
    if (r.rect) continue;
    ++cornerRuns;
    EXPECT_EQ(r.outlineEnd - r.outlineBegin, 1u) << "each corner a part with its own loop";
    EXPECT_TRUE(r.uniform);
  }
  EXPECT_EQ(cornerRuns, 4);
  for (const draw::Mesh::Outline& o : m.outlines()) {
    ASSERT_TRUE(o.closed);
    ASSERT_GE(o.end - o.begin, 4u);
    // The centre and the rim's two ends: where the corner meets its rectangles, whole pixels,
    // so that its coverage there is whole and no seam shows.
    for (std::size_t i : {o.begin, o.begin + 1, o.end - 1}) {
      const draw::Vertex& v = m.vertices()[static_cast<std::size_t>(m.outlineIndices()[i])];
      EXPECT_EQ(v.x, std::round(v.x));
      EXPECT_EQ(v.y, std::round(v.y));
    }
  }
}

TEST(Mesh, EachFillOrStrokeIsAPartOfItsOwn) {
  draw::Mesh m;
  m.fillEllipse({50, 50}, 20, 20, kWhite);
  m.fillEllipse({60, 50}, 20, 20, kWhite);
  const host::Vec2 p[] = {{0, 0}, {40, 40}};
  m.strokePolyline(p, 4, {255, 0, 0, 255});
  m.fillArc({100, 100}, 30, 8, 0, 3, kWhite, {0, 0, 0, 255});
  ASSERT_EQ(m.runs().size(), 4u) << "touching parts of one colour are still two";
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_EQ(m.runs()[i].outlineEnd - m.runs()[i].outlineBegin, 1u);
  EXPECT_TRUE(m.runs()[2].uniform);
  EXPECT_EQ(m.runs()[2].colour, (draw::Rgba8{255, 0, 0, 255}));
  EXPECT_FALSE(m.runs()[3].uniform) << "a gradient";
}

}  // namespace
