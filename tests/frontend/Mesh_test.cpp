// Tessellation takes any finite geometry, and even infinite or NaN sizes, without undefined
// behaviour (the fuzz preset's UBSan sees a float converted to an int out of range) and
// with a bounded number of segments per curve.
#include "app/frontend/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mesh, CurvesGetMoreSegmentsAsTheyGrowUpToABound) {
  frontend::Mesh mesh;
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
  frontend::Mesh mesh;
  const SDL_Color white{255, 255, 255, 255};
  mesh.fillRoundRect({0, 0, 1e4f, 1e4f}, 1e8f, white);
  mesh.strokeRoundRect({0, 0, 1e4f, 1e4f}, 1e8f, 1e4f, white);
  mesh.fillEllipse({0, 0}, 1e8f, 1e8f, white);
  mesh.fillEllipseBand({0, 0}, 1e8f, 1e8f, 10, white);
  mesh.fillArc({0, 0}, 1e8f, 10, 0, 1e30f, white, white);
  mesh.place(frontend::Placement::turned({}, {0, 0}, 0.5f));
  mesh.fillRoundRect({-1e5f, -1e5f, 1e4f, 1e4f}, 1e8f, white);
  EXPECT_LT(mesh.vertices().size(), 10000u);
  for (const SDL_Vertex& v : mesh.vertices()) {
    EXPECT_TRUE(std::isfinite(v.position.x));
    EXPECT_TRUE(std::isfinite(v.position.y));
  }
}

}  // namespace
