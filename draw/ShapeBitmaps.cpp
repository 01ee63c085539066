// Keying, rasterising and keeping the parts' coverage bitmaps. A lookup quantises the part's
// points and hashes them; only a new key is rasterised.
#include "draw/ShapeBitmaps.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "draw/Coverage.h"

namespace draw {

namespace {

// Output coordinates beyond this are no picture of any screen (and would overflow the key).
constexpr float kMostCoordinate = 1 << 20;

std::int32_t floorDiv(std::int32_t a, std::int32_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

std::uint64_t hashOf(const std::vector<std::int32_t>& key) {
  std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a over the words
  for (const std::int32_t v : key) {
    h ^= static_cast<std::uint32_t>(v);
    h *= 0x100000001b3ULL;
  }
  return h;
}

}  // namespace

ShapeBitmaps::ShapeBitmaps(BitmapIds& ids) : ShapeBitmaps(ids, Limits{}) {}

ShapeBitmaps::ShapeBitmaps(BitmapIds& ids, Limits limits)
    : ids_(ids),
      limits_(limits),
      bitmaps_({limits.entries, limits.bytes},
               [this](const Key&, AlphaBitmap& gone) { released_.push_back(gone.id); }) {}

const AlphaBitmap* ShapeBitmaps::get(const Mesh& mesh, const Mesh::Run& run, int& x, int& y) {
  if (!keyOf(mesh, run, x, y)) return nullptr;
  const std::uint64_t hash = hashOf(key_);
  if (const AlphaBitmap* found = bitmaps_.find(KeyView{hash, key_})) return found;
  const std::size_t size = static_cast<std::size_t>(key_[0]) * static_cast<std::size_t>(key_[1]);
  if (frameBytes_ + size > limits_.frameBytes) return nullptr;
  frameBytes_ += size;
  return rendered(hash);
}

bool ShapeBitmaps::keyOf(const Mesh& mesh, const Mesh::Run& run, int& x, int& y) {
  if (run.rect || run.outlineEnd <= run.outlineBegin || !run.uniform) return false;
  const auto& outlines = mesh.outlines();
  const auto& loopIndices = mesh.outlineIndices();
  const auto& vertices = mesh.vertices();
  const std::size_t loops = run.outlineEnd - run.outlineBegin;
  key_.assign(3 + loops, 0);
  key_[2] = static_cast<std::int32_t>(loops);
  std::int32_t minX = std::numeric_limits<std::int32_t>::max(), minY = minX;
  std::int32_t maxX = std::numeric_limits<std::int32_t>::min(), maxY = maxX;
  for (std::size_t o = run.outlineBegin; o < run.outlineEnd; ++o) {
    const Mesh::Outline& line = outlines[o];
    if (!line.closed) return false;
    key_[3 + o - run.outlineBegin] = static_cast<std::int32_t>(line.end - line.begin);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Vertex& v = vertices[static_cast<std::size_t>(loopIndices[i])];
      // NaN fails both.
      if (!(std::abs(v.x) < kMostCoordinate && std::abs(v.y) < kMostCoordinate)) return false;
      const auto qx = static_cast<std::int32_t>(std::lround(v.x * kCoverageSteps));
      const auto qy = static_cast<std::int32_t>(std::lround(v.y * kCoverageSteps));
      key_.push_back(qx);
      key_.push_back(qy);
      minX = std::min(minX, qx);
      maxX = std::max(maxX, qx);
      minY = std::min(minY, qy);
      maxY = std::max(maxY, qy);
    }
  }
  if (key_.size() == 3 + loops) return false;
  std::int32_t x0 = floorDiv(minX, kCoverageSteps), y0 = floorDiv(minY, kCoverageSteps);
  std::int32_t x1 = -floorDiv(-maxX, kCoverageSteps), y1 = -floorDiv(-maxY, kCoverageSteps);
  if (const host::Rect* clip = mesh.clip()) {
    // Only what can be seen: a part far larger than the output costs the output's pixels.
    // What lies beyond the bitmap is cut off as it is rasterised (Coverage.h).
    const auto whole = [](float v) {
      return static_cast<std::int32_t>(std::clamp(v, -kMostCoordinate, kMostCoordinate));
    };
    x0 = std::max(x0, whole(std::floor(clip->x)));
    y0 = std::max(y0, whole(std::floor(clip->y)));
    x1 = std::min(x1, whole(std::ceil(clip->x + clip->w)));
    y1 = std::min(y1, whole(std::ceil(clip->y + clip->h)));
  }
  const std::int32_t width = x1 - x0, height = y1 - y0;
  if (width <= 0 || height <= 0 ||
      static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > kMostPixels)
    return false;
  key_[0] = width;
  key_[1] = height;
  for (std::size_t i = 3 + loops; i < key_.size(); i += 2) {
    key_[i] -= x0 * kCoverageSteps;
    key_[i + 1] -= y0 * kCoverageSteps;
  }
  x = x0;
  y = y0;
  return true;
}

const AlphaBitmap* ShapeBitmaps::rendered(std::uint64_t hash) {
  ++renders_;
  AlphaBitmap b;
  const std::int32_t width = key_[0], height = key_[1];
  const auto loops = static_cast<std::size_t>(key_[2]);
  b.width = b.blockWidth = width;
  b.height = b.blockHeight = height;
  b.alpha.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::span<const std::int32_t> all(key_);
  rasteriseCoverage(all.subspan(3 + loops), all.subspan(3, loops), width, height, b.alpha.data(),
                    scratch_);
  b.id = ids_.take();
  // The key is kept too, and counts.
  const std::size_t bytes = b.alpha.size() + key_.size() * sizeof(std::int32_t);
  return &bitmaps_.insert({hash, key_}, std::move(b), bytes);
}

void ShapeBitmaps::beginFrame() {
  frameBytes_ = 0;
  bitmaps_.hold();
}

std::vector<BitmapId> ShapeBitmaps::takeReleased() {
  std::vector<BitmapId> out;
  out.swap(released_);
  return out;
}

}  // namespace draw
