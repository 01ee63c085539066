// Triangulation of the drawing primitives: the mesh's runs and its fills (the strokes, bands and
// arcs are in MeshStrokes.cpp). Every shape is a fan or a band of quads, so shared
// edges are shared vertices and nothing is covered twice: translucent shapes blend evenly.
#include "draw/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "draw/MeshMath.h"

namespace draw {

using namespace mesh_math;

namespace {

constexpr float kMaxCurveError = 0.25f;  // output pixels between a segment and its true arc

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

void Mesh::triangle(int a, int b, int c) {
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
  beginPart();
  const int a = vertex({r.x, r.y}, c);
  const int b = vertex({r.x + r.w, r.y}, c);
  const int d = vertex({r.x + r.w, r.y + r.h}, c);
  const int e = vertex({r.x, r.y + r.h}, c);
  triangle(a, b, d);
  triangle(a, d, e);
  outline(a, 4, 1, true);
}

void Mesh::fillConvex(std::span<const host::Vec2> points, Rgba8 c) {
  if (points.size() < 3) return;
  beginPart();
  const int first = vertex(points[0], c);
  int prev = vertex(points[1], c);
  for (std::size_t i = 2; i < points.size(); ++i) {
    const int next = vertex(points[i], c);
    triangle(first, prev, next);
    prev = next;
  }
  outline(first, static_cast<int>(points.size()), 1, true);
}

void Mesh::fillFan(host::Vec2 centre, std::span<const host::Vec2> rim, Rgba8 c) {
  if (rim.size() < 2) return;
  beginPart();
  const int middle = vertex(centre, c);
  const int first = vertex(rim[0], c);
  int prev = first;
  for (std::size_t i = 1; i < rim.size(); ++i) {
    const int next = vertex(rim[i], c);
    triangle(middle, prev, next);
    prev = next;
  }
  triangle(middle, prev, first);
  outline(first, static_cast<int>(rim.size()), 1, true);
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
  const int n = std::max(2, segments(radius / placement_.box.scale) / 4);
  beginPart();
  const int middle = pixelVertex(cx, cy, c);
  int prev = -1;
  for (int i = 0; i <= n; ++i) {
    const float a = start + (kPi / 2) * static_cast<float>(i) / n;
    float x = cx + radius * std::cos(a);
    float y = cy + radius * std::sin(a);
    if (i == 0 || i == n) {
      x = std::round(x);
      y = std::round(y);
    }
    const int next = pixelVertex(x, y, c);
    if (prev >= 0) triangle(middle, prev, next);
    prev = next;
  }
  // The quarter disc, centre and rim: its straight sides lie on whole pixels, where its
  // coverage is whole, so it meets the neighbouring rectangles without a seam.
  outline(middle, n + 2, 1, true);
}

void Mesh::fillRoundRect(host::Rect r, float radius, Rgba8 c) {
  if (r.w <= 0 || r.h <= 0) return;
  if (radius <= 0) return fillRect(r, c);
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
  const int n = segments(std::max(rx, ry));
  scratch_.clear();
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / n;
    scratch_.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
  }
  fillConvex(scratch_, c);
}

}  // namespace draw
