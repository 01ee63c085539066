// The signed-area accumulation of Coverage.h. Each row's cells hold how much each edge changes
// the coverage from that cell on; the row's running sum is then the coverage itself. An edge
// left of the bitmap is moved onto its left side (which keeps what it does to every cell right
// of it); the rows above and below are skipped and the columns to the right are dropped.
#include "draw/Coverage.h"

#include <algorithm>
#include <cmath>

namespace draw {

namespace {

struct Accumulator {
  std::vector<float>& cells;
  int width;  // the bitmap's; a row has width + 2 cells, for the edge's spill past the last
  int height;
  int stride;

  void add(int row, int x, float v) {
    // Right of the bitmap nothing is read; left of it, everything is (x = 0).
    if (x > width) return;
    cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(stride) +
          static_cast<std::size_t>(std::max(x, 0))] += v;
  }

  void line(float x0, float y0, float x1, float y1) {
    if (y0 == y1) return;
    float dir = 1;
    if (y0 > y1) {
      std::swap(x0, x1);
      std::swap(y0, y1);
      dir = -1;
    }
    // Columns left of the bitmap all count as its first: the edge is cut to its left side.
    const float dxdy = (x1 - x0) / (y1 - y0);
    const int firstRow = std::max(0, static_cast<int>(std::floor(y0)));
    const int endRow = std::min(height, static_cast<int>(std::ceil(y1)));
    for (int row = firstRow; row < endRow; ++row) {
      const float top = std::max(static_cast<float>(row), y0);
      const float bottom = std::min(static_cast<float>(row + 1), y1);
      const float dy = bottom - top;
      if (dy <= 0) continue;
      const float xa = std::max(x0 + (top - y0) * dxdy, 0.f);
      const float xb = std::max(x0 + (bottom - y0) * dxdy, 0.f);
      const float d = dy * dir;
      const float lo = std::min(xa, xb);
      const float hi = std::max(xa, xb);
      const float loFloor = std::floor(lo);
      const int loCell = static_cast<int>(loFloor);
      const int hiCell = static_cast<int>(std::ceil(hi));
      if (hiCell <= loCell + 1) {
        // Within one column: the share right of the edge's mean x goes to the next cell.
        const float mid = 0.5f * (xa + xb) - loFloor;
        add(row, loCell, d * (1 - mid));
        add(row, loCell + 1, d * mid);
        continue;
      }
      // Across columns: the covered area grows as a ramp from lo to hi.
      const float s = 1 / (hi - lo);
      const float loFrac = lo - loFloor;
      const float first = 0.5f * s * (1 - loFrac) * (1 - loFrac);
      const float hiFrac = hi - static_cast<float>(hiCell) + 1;
      const float last = 0.5f * s * hiFrac * hiFrac;
      add(row, loCell, d * first);
      if (hiCell == loCell + 2) {
        add(row, loCell + 1, d * (1 - first - last));
      } else {
        const float second = s * (1.5f - loFrac);
        add(row, loCell + 1, d * (second - first));
        // Cells right of the bitmap are never read: an edge far beyond it costs nothing there.
        for (int x = loCell + 2, end = std::min(hiCell - 1, width + 1); x < end; ++x)
          add(row, x, d * s);
        const float before = second + static_cast<float>(hiCell - loCell - 3) * s;
        add(row, hiCell - 1, d * (1 - before - last));
      }
      add(row, hiCell, d * last);
    }
  }
};

}  // namespace

void rasteriseCoverage(std::span<const std::int32_t> points,
                       std::span<const std::int32_t> loopSizes, int width, int height,
                       std::uint8_t* out, std::vector<float>& scratch) {
  if (width <= 0 || height <= 0) return;
  const int stride = width + 2;
  scratch.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0.f);
  Accumulator acc{scratch, width, height, stride};
  constexpr float kUnit = 1.f / kCoverageSteps;
  std::size_t at = 0;
  for (const std::int32_t size : loopSizes) {
    if (size < 0 || at + 2 * static_cast<std::size_t>(size) > points.size()) break;
    const std::size_t n = static_cast<std::size_t>(size);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t j = (i + 1) % n;
      acc.line(static_cast<float>(points[at + 2 * i]) * kUnit,
               static_cast<float>(points[at + 2 * i + 1]) * kUnit,
               static_cast<float>(points[at + 2 * j]) * kUnit,
               static_cast<float>(points[at + 2 * j + 1]) * kUnit);
    }
    at += 2 * n;
  }
  for (int y = 0; y < height; ++y) {
    const float* cells = scratch.data() + static_cast<std::size_t>(y) * stride;
    std::uint8_t* row = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    float sum = 0;
    for (int x = 0; x < width; ++x) {
      sum += cells[x];
      const float c = std::min(std::abs(sum), 1.f);
      row[x] = static_cast<std::uint8_t>(c * 255 + 0.5f);
    }
  }
}

}  // namespace draw
