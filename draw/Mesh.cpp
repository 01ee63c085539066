// Triangulation of the drawing primitives. Every shape is a fan or a band of quads, so shared
// edges are shared vertices and nothing is covered twice: translucent shapes blend evenly.
#include "draw/Mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace draw {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMaxCurveError = 0.25f;  // output pixels between a segment and its true arc

host::Vec2 add(host::Vec2 a, host::Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
host::Vec2 sub(host::Vec2 a, host::Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
host::Vec2 mul(host::Vec2 a, float k) {
  return {a.x * k, a.y * k};
}
float dot(host::Vec2 a, host::Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
host::Vec2 perp(host::Vec2 a) {
  return {-a.y, a.x};
}
host::Vec2 unit(host::Vec2 a) {
  const float n = std::hypot(a.x, a.y);
  return n > 0 ? mul(a, 1 / n) : host::Vec2{1, 0};
}

Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
  auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
  };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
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

void Mesh::triangle(int a, int b, int c) {
  if (runs_.empty() || runs_.back().rect || splitRun_) {
    runs_.push_back({false, indices_.size(), indices_.size()});
    splitRun_ = false;
  }
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  runs_.back().end = indices_.size();
}

void Mesh::outline(int first, int count, int stride, bool closed) {
  const std::size_t begin = outlineIndices_.size();
  for (int i = 0; i < count; ++i) outlineIndices_.push_back(first + i * stride);
  outlines_.push_back({begin, outlineIndices_.size(), closed});
}

void Mesh::outlinePoints(std::span<const int> loop, bool closed) {
  const std::size_t begin = outlineIndices_.size();
  outlineIndices_.insert(outlineIndices_.end(), loop.begin(), loop.end());
  outlines_.push_back({begin, outlineIndices_.size(), closed});
}

void Mesh::pixelRect(float x0, float y0, float x1, float y1, Rgba8 c) {
  if (x1 <= x0 || y1 <= y0) return;
  rects_.push_back({x0, y0, x1 - x0, y1 - y0, c});
  runs_.push_back({true, rects_.size() - 1, rects_.size()});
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
  // Only the curved rim is an edge: the straight sides meet the neighbouring rectangles.
  outline(middle + 1, n + 1, 1, false);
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

void Mesh::band(std::span<const host::Vec2> outer, std::span<const host::Vec2> inner, Rgba8 c) {
  // Closed: the last quad joins the last points back to the first.
  const std::size_t n = outer.size();
  if (n < 3 || inner.size() != n) return;
  const int base = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < n; ++i) {
    vertex(outer[i], c);
    vertex(inner[i], c);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const int o0 = base + static_cast<int>(2 * i);
    const int o1 = base + static_cast<int>(2 * ((i + 1) % n));
    triangle(o0, o1, o1 + 1);
    triangle(o0, o1 + 1, o0 + 1);
  }
  outline(base, static_cast<int>(n), 2, true);
  outline(base + 1, static_cast<int>(n), 2, true);
}

void Mesh::fillEllipseBand(host::Vec2 centre, float rx, float ry, float width, Rgba8 c) {
  if (rx <= 0 || ry <= 0 || width <= 0) return;
  if (width >= std::min(rx, ry)) return fillEllipse(centre, rx, ry, c);
  const int n = segments(std::max(rx, ry));
  scratch_.clear();
  scratch2_.clear();
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / n;
    scratch_.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    scratch2_.push_back(
        {centre.x + (rx - width) * std::cos(a), centre.y + (ry - width) * std::sin(a)});
  }
  band(scratch_, scratch2_, c);
}

void Mesh::fillArc(host::Vec2 centre, float radius, float width, float from, float to,
                   Rgba8 fromColour, Rgba8 toColour) {
  if (radius <= 0 || width <= 0 || to <= from) return;
  const float inner = std::max(0.f, radius - width);
  // At most a whole turn's worth: an arc of any length stays a bounded number of segments.
  const float turns = std::min((to - from) / (2 * kPi), 1.f);
  const int n =
      std::max(2, static_cast<int>(std::ceil(static_cast<float>(segments(radius)) * turns)));
  int prevOuter = -1;
  int prevInner = -1;
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    const float a = from + (to - from) * t;
    const Rgba8 c = mix(fromColour, toColour, t);
    const host::Vec2 dir{std::cos(a), std::sin(a)};
    const int o = vertex(add(centre, mul(dir, radius)), c);
    const int in = vertex(add(centre, mul(dir, inner)), c);
    if (prevOuter >= 0) {
      triangle(prevOuter, o, in);
      triangle(prevOuter, in, prevInner);
    }
    prevOuter = o;
    prevInner = in;
  }
  // Out along the outer rim, back along the inner one: the whole sector's outline.
  loop_.clear();
  for (int i = 0; i <= n; ++i) loop_.push_back(base + 2 * i);
  for (int i = n; i >= 0; --i) loop_.push_back(base + 2 * i + 1);
  outlinePoints(loop_, true);
}

void Mesh::strokeRoundRect(host::Rect r, float radius, float width, Rgba8 c) {
  if (width <= 0) return;
  const float h = width / 2;
  const int corner = std::max(2, segments(radius + h) / 4);
  // Same corner sampling inside and out, so the band's quads pair up point for point.
  roundRectOutline({r.x - h, r.y - h, r.w + width, r.h + width}, radius + h, corner, scratch_);
  const float innerRadius = std::max(radius - h, 0.f);
  const host::Rect in{r.x + h, r.y + h, r.w - width, r.h - width};
  if (in.w <= 0 || in.h <= 0 || innerRadius <= 0) {
    // A sharp inner corner: repeat its point once per outer corner sample.
    scratch2_.clear();
    const host::Vec2 corners[4] = {
        {in.x, in.y}, {in.x + in.w, in.y}, {in.x + in.w, in.y + in.h}, {in.x, in.y + in.h}};
    for (const auto& p : corners) scratch2_.insert(scratch2_.end(), corner + 1, p);
  } else {
    roundRectOutline(in, innerRadius, corner, scratch2_);
  }
  band(scratch_, scratch2_, c);
}

void Mesh::cap(host::Vec2 centre, int from, int to, host::Vec2 normal, float radius, Rgba8 c) {
  // A half disc beyond a line end, from the vertex on the `normal` side round to the one on
  // the other. Its first and last rim points are the line's own end vertices: computed again
  // they would differ in the last bit, and the rasteriser would show the crack between.
  const int n = std::max(2, segments(radius) / 2);
  const float start = std::atan2(normal.y, normal.x);
  const int middle = vertex(centre, c);
  int prev = from;
  for (int i = 1; i < n; ++i) {
    const float a = start + kPi * static_cast<float>(i) / n;
    const int next = vertex({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, c);
    triangle(middle, prev, next);
    loop_.push_back(next);
    prev = next;
  }
  triangle(middle, prev, to);
}

void Mesh::strokePolyline(std::span<const host::Vec2> points, float width, Rgba8 c) {
  const std::size_t n = points.size();
  if (n < 2 || width <= 0) return;
  const float h = width / 2;
  int prevLeft = -1;
  int prevRight = -1;
  int firstLeft = -1;
  int firstRight = -1;
  const int base = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const host::Vec2 in = i > 0 ? unit(sub(points[i], points[i - 1])) : host::Vec2{};
    const host::Vec2 out = i + 1 < n ? unit(sub(points[i + 1], points[i])) : host::Vec2{};
    host::Vec2 offset;
    if (i == 0) {
      offset = mul(perp(out), h);
    } else if (i + 1 == n) {
      offset = mul(perp(in), h);
    } else {
      // The mitre: along the bisector of the two normals, long enough to keep the width,
      // limited so that a hairpin turn does not shoot a spike across the canvas.
      const host::Vec2 m = unit(add(perp(in), perp(out)));
      const float cosHalf = std::max(dot(m, perp(in)), 0.34f);
      offset = mul(m, h / cosHalf);
    }
    const int left = vertex(add(points[i], offset), c);
    const int right = vertex(sub(points[i], offset), c);
    if (prevLeft >= 0) {
      triangle(prevLeft, left, right);
      triangle(prevLeft, right, prevRight);
    } else {
      firstLeft = left;
      firstRight = right;
    }
    prevLeft = left;
    prevRight = right;
  }
  const host::Vec2 first = unit(sub(points[1], points[0]));
  const host::Vec2 last = unit(sub(points[n - 1], points[n - 2]));
  // The silhouette: round the start cap from the left side to the right, along the right
  // side, round the end cap, back along the left side. The caps add their rims as they go.
  loop_.clear();
  loop_.push_back(firstLeft);
  cap(points[0], firstLeft, firstRight, perp(first), h, c);
  for (std::size_t i = 0; i < n; ++i) loop_.push_back(base + 2 * static_cast<int>(i) + 1);
  cap(points[n - 1], prevRight, prevLeft, mul(perp(last), -1), h, c);
  for (std::size_t i = n - 1; i > 0; --i) loop_.push_back(base + 2 * static_cast<int>(i));
  outlinePoints(loop_, true);
}

}  // namespace draw
