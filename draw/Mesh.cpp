// Triangulation of the drawing primitives: the mesh's runs and its fills (the strokes, bands and
// arcs are in MeshStrokes.cpp). Every shape is a fan or a band of quads, so shared
// edges are shared vertices and nothing is covered twice: translucent shapes blend evenly.
#include "draw/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "draw/MeshMath.h"

namespace draw {

using namespace mesh_math;

namespace {

constexpr float kMaxCurveError = 0.25f;  // output pixels between a segment and its true arc
// A convex polygon whose box covers more output pixels than this is cut into a strip rather
// than a fan (convexTriangles); smaller ones, the game's moving pictures, keep their fans.
constexpr float kStripArea = 1 << 16;

bool finite(float a, float b, float c, float d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// A point of a triangle being cut, with its colour as numbers to interpolate.
struct CutPoint {
  float x, y, r, g, b, a;
};

CutPoint between(const CutPoint& p, const CutPoint& q, float t) {
  const auto mixed = [t](float u, float v) { return u + (v - u) * t; };
  return {mixed(p.x, q.x), mixed(p.y, q.y), mixed(p.r, q.r),
          mixed(p.g, q.g), mixed(p.b, q.b), mixed(p.a, q.a)};
}

}  // namespace

Placement Placement::turned(const Letterbox& box, host::Vec2 pivot, float radians) {
  return {box, pivot, std::cos(radians), std::sin(radians)};
}

host::Vec2 Placement::apply(host::Vec2 p) const {
  const float dx = p.x - pivot.x;
  const float dy = p.y - pivot.y;
  const host::Vec2 turned{pivot.x + dx * cosA - dy * sinA, pivot.y + dx * sinA + dy * cosA};
  return box.toOutput(turned);
}

void Mesh::clear() {
  runs_.clear();
  vertices_.clear();
  indices_.clear();
  rects_.clear();
  outlines_.clear();
  outlineIndices_.clear();
  opaque_ = true;
  splitRun_ = false;
  partRun_ = kNoRun;
  clipping_ = false;
}

void Mesh::clipTo(host::Rect box) {
  clip_ = box;
  clipping_ = true;
}

Mesh::Mark Mesh::mark() const {
  return {runs_.size(),  vertices_.size(), indices_.size(),
          rects_.size(), outlines_.size(), outlineIndices_.size()};
}

void Mesh::rollback(const Mark& m) {
  runs_.resize(m.runs);
  vertices_.resize(m.vertices);
  indices_.resize(m.indices);
  rects_.resize(m.rects);
  outlines_.resize(m.outlines);
  outlineIndices_.resize(m.outlineIndices);
  splitRun_ = true;
  partRun_ = kNoRun;
}

bool Mesh::misses(float x0, float y0, float x1, float y1) const {
  // Written so that NaN misses.
  return !(x1 >= clip_.x && x0 <= clip_.x + clip_.w && y1 >= clip_.y && y0 <= clip_.y + clip_.h);
}

bool Mesh::within(float x0, float y0, float x1, float y1) const {
  return x0 >= clip_.x && x1 <= clip_.x + clip_.w && y0 >= clip_.y && y1 <= clip_.y + clip_.h;
}

bool Mesh::enter(host::Rect r) {
  if (!clipping_) return enterPixels(0, 0, 0, 0);
  const host::Vec2 corners[] = {placement_.apply({r.x, r.y}), placement_.apply({r.x + r.w, r.y}),
                                placement_.apply({r.x, r.y + r.h}),
                                placement_.apply({r.x + r.w, r.y + r.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const host::Vec2& p : corners) {
    if (!(std::isfinite(p.x) && std::isfinite(p.y))) return false;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return enterPixels(x0, y0, x1, y1);
}

bool Mesh::enterPixels(float x0, float y0, float x1, float y1) {
  cutting_ = true;
  if (!clipping_) return true;
  if (misses(x0, y0, x1, y1)) return false;
  cutting_ = !within(x0, y0, x1, y1);
  return true;
}

void Mesh::beginItem() {
  opaque_ = true;
  splitRun_ = true;
}

bool Mesh::unturned() const {
  return placement_.sinA == 0 && placement_.cosA == 1;
}

int Mesh::segments(float radius) const {
  constexpr int kFewest = 8;
  constexpr int kMost = 256;
  const float px = radius * placement_.box.scale;
  // Written so that NaN, which fails every comparison, takes the fewest.
  if (!(px > kMaxCurveError * 2)) return kFewest;
  // Some thousand pixels on, 1 - error / px rounds to 1 in float and the step to 0: a turn
  // would need infinitely many segments, and infinity has no int.
  const float step = 2 * std::acos(1 - kMaxCurveError / px);
  if (!(step > 2 * kPi / kMost)) return kMost;
  return std::max(static_cast<int>(std::ceil(2 * kPi / step)), kFewest);
}

int Mesh::vertex(host::Vec2 p, Rgba8 c) {
  const host::Vec2 out = placement_.apply(p);
  vertices_.push_back({out.x, out.y, c});
  if (c.a != 255) opaque_ = false;
  return static_cast<int>(vertices_.size()) - 1;
}

int Mesh::pixelVertex(float x, float y, Rgba8 c) {
  vertices_.push_back({x, y, c});
  if (c.a != 255) opaque_ = false;
  return static_cast<int>(vertices_.size()) - 1;
}

void Mesh::beginPart() {
  splitRun_ = true;
  partRun_ = kNoRun;
}

// Every triangle of the mesh passes here: inline, into triangle() above all.
inline void Mesh::addTriangle(int a, int b, int c) {
  const Rgba8 ca = vertices_[static_cast<std::size_t>(a)].colour;
  const Rgba8 cb = vertices_[static_cast<std::size_t>(b)].colour;
  const Rgba8 cc = vertices_[static_cast<std::size_t>(c)].colour;
  if (runs_.empty() || runs_.back().rect || splitRun_) {
    runs_.push_back({false, indices_.size(), indices_.size(), true, outlines_.size(),
                     outlines_.size(), true, ca});
    splitRun_ = false;
    partRun_ = runs_.size() - 1;
  }
  Run& run = runs_.back();
  run.opaque = run.opaque && ca.a == 255 && cb.a == 255 && cc.a == 255;
  run.uniform = run.uniform && ca == run.colour && cb == run.colour && cc == run.colour;
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  run.end = indices_.size();
}

void Mesh::triangle(int a, int b, int c) {
  const Vertex& p = vertices_[static_cast<std::size_t>(a)];
  const Vertex& q = vertices_[static_cast<std::size_t>(b)];
  const Vertex& r = vertices_[static_cast<std::size_t>(c)];
  if (cutting_) {
    // A corner that is not a number would reach a renderer's casts to int: one sum tells.
    if (!std::isfinite(p.x + p.y + q.x + q.y + r.x + r.y)) return;
    if (clipping_) {
      const float x0 = std::min(p.x, std::min(q.x, r.x)), x1 = std::max(p.x, std::max(q.x, r.x));
      const float y0 = std::min(p.y, std::min(q.y, r.y)), y1 = std::max(p.y, std::max(q.y, r.y));
      if (!within(x0, y0, x1, y1)) {
        if (!misses(x0, y0, x1, y1)) clippedTriangle(a, b, c);
        return;
      }
    }
  }
  addTriangle(a, b, c);
}

void Mesh::clippedTriangle(int a, int b, int c) {
  // The triangle cut by each side of the clip box in turn (Sutherland and Hodgman): a convex
  // polygon of at most seven corners, each new one's colour interpolated along its edge.
  std::array<CutPoint, 8> poly, next;
  std::size_t n = 0;
  for (const int i : {a, b, c}) {
    const Vertex& v = vertices_[static_cast<std::size_t>(i)];
    poly[n++] = {v.x,
                 v.y,
                 static_cast<float>(v.colour.r),
                 static_cast<float>(v.colour.g),
                 static_cast<float>(v.colour.b),
                 static_cast<float>(v.colour.a)};
  }
  const float x1 = clip_.x + clip_.w, y1 = clip_.y + clip_.h;
  // Each side as how far inside it a point is (negative: outside).
  const auto inside = [&](int side, const CutPoint& p) {
    switch (side) {
      case 0:
        return p.x - clip_.x;
      case 1:
        return x1 - p.x;
      case 2:
        return p.y - clip_.y;
      default:
        return y1 - p.y;
    }
  };
  for (int side = 0; side < 4; ++side) {
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const CutPoint& p = poly[i];
      const CutPoint& q = poly[(i + 1) % n];
      const float dp = inside(side, p), dq = inside(side, q);
      if (dp >= 0) next[m++] = p;
      if ((dp >= 0) != (dq >= 0)) {
        CutPoint at = between(p, q, dp / (dp - dq));
        (side < 2 ? at.x : at.y) = side == 0 ? clip_.x : side == 1 ? x1 : side == 2 ? clip_.y : y1;
        next[m++] = at;
      }
    }
    poly = next;
    n = m;
    if (n < 3) return;
  }
  const int first = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const CutPoint& p = poly[i];
    const auto channel = [](float v) {
      return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 255.f)));
    };
    pixelVertex(p.x, p.y, {channel(p.r), channel(p.g), channel(p.b), channel(p.a)});
  }
  for (std::size_t i = 2; i < n; ++i)
    addTriangle(first, first + static_cast<int>(i) - 1, first + static_cast<int>(i));
}

void Mesh::outline(int first, int count, int stride, bool closed) {
  const std::size_t begin = outlineIndices_.size();
  for (int i = 0; i < count; ++i) outlineIndices_.push_back(first + i * stride);
  outlines_.push_back({begin, outlineIndices_.size(), closed});
  if (partRun_ != kNoRun) runs_[partRun_].outlineEnd = outlines_.size();
}

void Mesh::outlinePoints(std::span<const int> loop, bool closed) {
  const std::size_t begin = outlineIndices_.size();
  outlineIndices_.insert(outlineIndices_.end(), loop.begin(), loop.end());
  outlines_.push_back({begin, outlineIndices_.size(), closed});
  if (partRun_ != kNoRun) runs_[partRun_].outlineEnd = outlines_.size();
}

void Mesh::pixelRect(float x0, float y0, float x1, float y1, Rgba8 c) {
  if (!finite(x0, y0, x1, y1)) return;
  if (clipping_) {
    // The clip box lies on whole pixels: what is left of the rectangle does too.
    x0 = std::max(x0, clip_.x);
    y0 = std::max(y0, clip_.y);
    x1 = std::min(x1, clip_.x + clip_.w);
    y1 = std::min(y1, clip_.y + clip_.h);
  }
  if (x1 <= x0 || y1 <= y0) return;
  rects_.push_back({x0, y0, x1 - x0, y1 - y0, c});
  runs_.push_back({true, rects_.size() - 1, rects_.size(), c.a == 255, 0, 0, true, c});
  partRun_ = kNoRun;
  if (c.a != 255) opaque_ = false;
}

namespace {
// A rectangle's edges on whole pixels; anything not empty keeps at least one pixel, so a
// hairline divider does not vanish at a small scale.
void snap(float a, float b, float& lo, float& hi) {
  lo = std::round(std::min(a, b));
  hi = std::max(std::round(std::max(a, b)), lo + 1);
}
}  // namespace

void Mesh::fillRect(host::Rect r, Rgba8 c) {
  if (r.w <= 0 || r.h <= 0) return;
  if (unturned()) {
    const host::Vec2 a = placement_.apply({r.x, r.y});
    const host::Vec2 b = placement_.apply({r.x + r.w, r.y + r.h});
    float x0, x1, y0, y1;
    snap(a.x, b.x, x0, x1);
    snap(a.y, b.y, y0, y1);
    return pixelRect(x0, y0, x1, y1, c);
  }
  if (!enter(r)) return;
  beginPart();
  const int a = vertex({r.x, r.y}, c);
  const int b = vertex({r.x + r.w, r.y}, c);
  const int d = vertex({r.x + r.w, r.y + r.h}, c);
  const int e = vertex({r.x, r.y + r.h}, c);
  triangle(a, b, d);
  triangle(a, d, e);
  outline(a, 4, 1, true);
}

void Mesh::convexTriangles(int first, std::size_t n, bool strip) {
  const auto at = [first](std::size_t i) { return first + static_cast<int>(i); };
  if (!strip) {
    for (std::size_t i = 2; i < n; ++i) triangle(at(0), at(i - 1), at(i));
    return;
  }
  // From the top point down both sides at once, always to the higher of the two next points:
  // each triangle spans a band of rows. A fan's slivers each reach across the polygon, and a
  // rasteriser that walks every triangle's bounding box (SDL's software one does) would visit
  // the polygon's pixels once per sliver that crosses them.
  const auto y = [&](std::size_t i) { return vertices_[static_cast<std::size_t>(at(i))].y; };
  std::size_t top = 0;
  for (std::size_t i = 1; i < n; ++i)
    if (y(i) < y(top)) top = i;
  std::size_t left = (top + n - 1) % n, right = (top + 1) % n;
  triangle(at(top), at(left), at(right));
  for (std::size_t k = 3; k < n; ++k) {
    const std::size_t nextLeft = (left + n - 1) % n, nextRight = (right + 1) % n;
    if (y(nextRight) <= y(nextLeft)) {
      triangle(at(left), at(right), at(nextRight));
      right = nextRight;
    } else {
      triangle(at(left), at(right), at(nextLeft));
      left = nextLeft;
    }
  }
}

void Mesh::fillConvex(std::span<const host::Vec2> points, Rgba8 c) {
  const std::size_t n = points.size();
  if (n < 3) return;
  outPoints_.clear();
  for (const host::Vec2& p : points) outPoints_.push_back(placement_.apply(p));
  float x0 = outPoints_[0].x, x1 = x0, y0 = outPoints_[0].y, y1 = y0;
  for (const host::Vec2& p : outPoints_) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!enterPixels(x0, y0, x1, y1)) return;
  const bool cut = clipping_ && cutting_;
  beginPart();
  const int first = static_cast<int>(vertices_.size());
  for (const host::Vec2& p : outPoints_) pixelVertex(p.x, p.y, c);
  if (!cut) {
    convexTriangles(first, n, (x1 - x0) * (y1 - y0) > kStripArea);
  } else {
    // The polygon cut to the clip box, each side in turn (Sutherland and Hodgman), and drawn
    // as that: a disc far larger than the output becomes the output's rectangle, not slivers
    // across it. The silhouette keeps the whole polygon.
    cut_.assign(outPoints_.begin(), outPoints_.end());
    const float right = clip_.x + clip_.w, bottom = clip_.y + clip_.h;
    for (int side = 0; side < 4 && cut_.size() >= 3; ++side) {
      const auto inside = [&](host::Vec2 p) {
        return side == 0   ? p.x - clip_.x
               : side == 1 ? right - p.x
               : side == 2 ? p.y - clip_.y
                           : bottom - p.y;
      };
      scratch2_.clear();
      for (std::size_t i = 0; i < cut_.size(); ++i) {
        const host::Vec2 p = cut_[i], q = cut_[(i + 1) % cut_.size()];
        const float dp = inside(p), dq = inside(q);
        if (dp >= 0) scratch2_.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
          // On the side exactly, so that the triangles of the cut lie within the box.
          const float t = dp / (dp - dq);
          host::Vec2 at{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
          (side < 2 ? at.x : at.y) = side == 0   ? clip_.x
                                     : side == 1 ? right
                                     : side == 2 ? clip_.y
                                                 : bottom;
          scratch2_.push_back(at);
        }
      }
      cut_.swap(scratch2_);
    }
    // All of the box: its rectangle, which a renderer fills fastest, and which no edge of the
    // polygon crosses (its silhouette then has no run to go with: there is nothing to smooth).
    const bool whole =
        cut_.size() >= 3 && std::all_of(cut_.begin(), cut_.end(), [&](host::Vec2 p) {
          return (p.x == clip_.x || p.x == right) && (p.y == clip_.y || p.y == bottom);
        });
    if (whole) {
      pixelRect(clip_.x, clip_.y, right, bottom, c);
    } else if (cut_.size() >= 3) {
      const int from = static_cast<int>(vertices_.size());
      for (const host::Vec2& p : cut_) pixelVertex(p.x, p.y, c);
      cutting_ = false;  // what is left lies within the box
      convexTriangles(from, cut_.size(), true);
    }
  }
  outline(first, static_cast<int>(n), 1, true);
}

void Mesh::fillFan(host::Vec2 centre, std::span<const host::Vec2> rim, Rgba8 c) {
  if (rim.size() < 2) return;
  float x0 = centre.x, x1 = x0, y0 = centre.y, y1 = y0;
  for (const host::Vec2& p : rim) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!enter({x0, y0, x1 - x0, y1 - y0})) return;
  beginPart();
  // Every vertex before any triangle: a triangle cut by the clip box adds vertices of its own,
  // and the silhouette takes the rim's as one run of them.
  const int middle = vertex(centre, c);
  const int first = middle + 1;
  for (const host::Vec2& p : rim) vertex(p, c);
  const int count = static_cast<int>(rim.size());
  for (int i = 1; i < count; ++i) triangle(middle, first + i - 1, first + i);
  triangle(middle, first + count - 1, first);
  outline(first, count, 1, true);
}

void roundRectOutline(host::Rect r, float radius, int cornerSegments,
                      std::vector<host::Vec2>& out) {
  out.clear();
  radius = std::clamp(radius, 0.f, std::min(r.w, r.h) / 2);
  if (radius <= 0) {
    out.assign({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
    return;
  }
  // Corner centres clockwise from the top-left, each sweeping a quarter turn.
  const host::Vec2 centres[4] = {{r.x + radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = kPi + corner * kPi / 2;
    for (int i = 0; i <= cornerSegments; ++i) {
      const float a = start + (kPi / 2) * static_cast<float>(i) / cornerSegments;
      out.push_back(
          {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
    }
  }
}

void Mesh::pixelCorner(float cx, float cy, float radius, float start, Rgba8 c) {
  // A quarter disc about a whole-pixel centre. Its two straight edges end exactly on the
  // pixel rows and columns of the neighbouring rectangles: computed through sin and cos they
  // would land a hair short, and a rasteriser that truncates (SDL's does) would put them a whole
  // pixel away.
  if (!enterPixels(cx - radius, cy - radius, cx + radius, cy + radius)) return;
  const int n = std::max(2, segments(radius / placement_.box.scale) / 4);
  beginPart();
  // Every vertex before any triangle, as in fillFan.
  const int middle = pixelVertex(cx, cy, c);
  for (int i = 0; i <= n; ++i) {
    const float a = start + (kPi / 2) * static_cast<float>(i) / n;
    float x = cx + radius * std::cos(a);
    float y = cy + radius * std::sin(a);
    if (i == 0 || i == n) {
      x = std::round(x);
      y = std::round(y);
    }
    pixelVertex(x, y, c);
  }
  for (int i = 1; i <= n; ++i) triangle(middle, middle + i, middle + i + 1);
  // The quarter disc, centre and rim: its straight sides lie on whole pixels, where its
  // coverage is whole, so it meets the neighbouring rectangles without a seam.
  outline(middle, n + 2, 1, true);
}

void Mesh::fillRoundRect(host::Rect r, float radius, Rgba8 c) {
  if (r.w <= 0 || r.h <= 0) return;
  if (radius <= 0) return fillRect(r, c);
  if (!enter(r)) return;
  if (!unturned()) {
    roundRectOutline(r, radius, std::max(2, segments(radius) / 4), scratch_);
    return fillConvex(scratch_, c);
  }
  const host::Vec2 a = placement_.apply({r.x, r.y});
  const host::Vec2 b = placement_.apply({r.x + r.w, r.y + r.h});
  float x0, x1, y0, y1;
  snap(a.x, b.x, x0, x1);
  snap(a.y, b.y, y0, y1);
  const float k = std::min(std::round(radius * placement_.box.scale),
                           std::floor(std::min(x1 - x0, y1 - y0) / 2));
  if (k < 1) return pixelRect(x0, y0, x1, y1, c);
  // The middle column at full height, the two side strips between the corners.
  pixelRect(x0 + k, y0, x1 - k, y1, c);
  pixelRect(x0, y0 + k, x0 + k, y1 - k, c);
  pixelRect(x1 - k, y0 + k, x1, y1 - k, c);
  pixelCorner(x0 + k, y0 + k, k, kPi, c);
  pixelCorner(x1 - k, y0 + k, k, 1.5f * kPi, c);
  pixelCorner(x1 - k, y1 - k, k, 0, c);
  pixelCorner(x0 + k, y1 - k, k, 0.5f * kPi, c);
}

void Mesh::fillEllipse(host::Vec2 centre, float rx, float ry, Rgba8 c) {
  if (rx <= 0 || ry <= 0) return;
  if (!enter({centre.x - rx, centre.y - ry, 2 * rx, 2 * ry})) return;
  const int n = segments(std::max(rx, ry));
  scratch_.clear();
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / n;
    scratch_.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  fillConvex(scratch_, c);
}

}  // namespace draw
