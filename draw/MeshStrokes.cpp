// The mesh's strokes: bands between two outlines, ellipse rings, arcs, rounded-rectangle
// borders and thick polylines with round caps. Like the fills, every one is a band of quads or
// a fan, so nothing is covered twice.
#include <algorithm>
#include <cmath>

#include "draw/Mesh.h"
#include "draw/MeshMath.h"

namespace draw {

using namespace mesh_math;

void Mesh::band(std::span<const host::Vec2> outer, std::span<const host::Vec2> inner, Rgba8 c) {
  // Closed: the last quad joins the last points back to the first.
  const std::size_t n = outer.size();
  if (n < 3 || inner.size() != n) return;
  beginPart();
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
  // The inner rim walked backwards: the outside of the band is the hole.
  loop_.clear();
  for (std::size_t i = n; i-- > 0;) loop_.push_back(base + 1 + 2 * static_cast<int>(i));
  outlinePoints(loop_, true);
}

void Mesh::fillEllipseBand(host::Vec2 centre, float rx, float ry, float width, Rgba8 c) {
  if (rx <= 0 || ry <= 0 || width <= 0) return;
  if (!enter({centre.x - rx, centre.y - ry, 2 * rx, 2 * ry})) return;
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
  if (radius <= 0 || width <= 0 || !(to > from)) return;  // NaN angles too
  if (!enter({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius})) return;
  const float inner = std::max(0.f, radius - width);
  // At most a whole turn's worth: an arc of any length stays a bounded number of segments.
  const float turns = std::min((to - from) / (2 * kPi), 1.f);
  const int n =
      std::max(2, static_cast<int>(std::ceil(static_cast<float>(segments(radius)) * turns)));
  beginPart();
  // Every vertex before any triangle: a triangle cut by the clip box adds vertices of its own,
  // and the outline below takes the rims' as every other one of a run.
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    const float a = from + (to - from) * t;
    const Rgba8 c = mix(fromColour, toColour, t);
    const host::Vec2 dir{std::cos(a), std::sin(a)};
    vertex(add(centre, mul(dir, radius)), c);
    vertex(add(centre, mul(dir, inner)), c);
  }
  for (int i = 1; i <= n; ++i) {
    const int prevOuter = base + 2 * (i - 1), prevInner = prevOuter + 1;
    const int o = base + 2 * i, in = o + 1;
    triangle(prevOuter, o, in);
    triangle(prevOuter, in, prevInner);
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
  if (!enter({r.x - h, r.y - h, r.w + width, r.h + width})) return;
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

namespace {

// A rounded rectangle's outline with `n` + 1 points a corner whatever its radius (a sharp
// corner repeats its point), clockwise from the top-left corner's start.
void cornerOutline(host::Rect r, float radius, int n, std::vector<host::Vec2>& out) {
  out.clear();
  radius = std::clamp(radius, 0.f, std::min(r.w, r.h) / 2);
  const host::Vec2 centres[4] = {{r.x + radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + radius},
                                 {r.x + r.w - radius, r.y + r.h - radius},
                                 {r.x + radius, r.y + r.h - radius}};
  for (int corner = 0; corner < 4; ++corner) {
    const float start = kPi + static_cast<float>(corner) * kPi / 2;
    for (int i = 0; i <= n; ++i) {
      const float a = start + (kPi / 2) * static_cast<float>(i) / static_cast<float>(n);
      out.push_back(
          {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
    }
  }
}

}  // namespace

void Mesh::fillSoftRoundRect(host::Rect r, float radius, float blur, Rgba8 c) {
  if (r.w <= 0 || r.h <= 0) return;
  if (!enter(r)) return;
  blur = std::min(blur, std::min(r.w, r.h) / 2);
  if (!(blur > 0)) return fillRoundRect(r, radius, c);
  host::Rect in{r.x + blur, r.y + blur, r.w - 2 * blur, r.h - 2 * blur};
  float inRadius = std::max(radius - blur, 0.f);
  const Letterbox& box = placement_.box;
  if (unturned() && box.scale > 0) {
    // The core on whole pixels, where its rectangles and corner fans will lie, so that the
    // fading band meets them edge to edge.
    const host::Vec2 a = box.toOutput({in.x, in.y});
    const host::Vec2 b = box.toOutput({in.x + in.w, in.y + in.h});
    const float x0 = std::round(a.x), y0 = std::round(a.y);
    const float x1 = std::max(std::round(b.x), x0 + 1), y1 = std::max(std::round(b.y), y0 + 1);
    in = {(x0 - box.offset.x) / box.scale, (y0 - box.offset.y) / box.scale, (x1 - x0) / box.scale,
          (y1 - y0) / box.scale};
    const float k =
        std::min(std::round(inRadius * box.scale), std::floor(std::min(x1 - x0, y1 - y0) / 2));
    inRadius = k >= 1 ? k / box.scale : 0;
  }
  const std::size_t outlinesBefore = outlines_.size();
  const std::size_t outlineIndicesBefore = outlineIndices_.size();
  fillRoundRect(in, inRadius, c);
  // The core's rim is inside the band: no edge of the picture, and nothing to rasterise (its
  // corners go as triangles, like the band that fades, which has no hard edge to smooth).
  outlines_.resize(outlinesBefore);
  outlineIndices_.resize(outlineIndicesBefore);
  for (auto run = runs_.rbegin(); run != runs_.rend() && run->outlineEnd > outlinesBefore; ++run)
    run->outlineBegin = run->outlineEnd = outlinesBefore;
  enter(r);  // the core's parts entered boxes of their own: the band is the whole box's
  const int n = std::max(2, segments(inRadius) / 4);
  cornerOutline(r, std::max(radius, blur), n, scratch_);
  cornerOutline(in, inRadius, n, scratch2_);
  Rgba8 clear = c;
  clear.a = 0;
  const std::size_t count = scratch_.size();
  beginPart();
  const int base = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < count; ++i) {
    vertex(scratch_[i], clear);
    vertex(scratch2_[i], c);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const int o0 = base + static_cast<int>(2 * i);
    const int o1 = base + static_cast<int>(2 * ((i + 1) % count));
    triangle(o0, o1, o1 + 1);
    triangle(o0, o1 + 1, o0 + 1);
  }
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
  float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const host::Vec2& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // A mitre reaches at most 1 / 0.34 half-widths from its point (below).
  const float reach = 3 * h;
  if (!enter({x0 - reach, y0 - reach, x1 - x0 + 2 * reach, y1 - y0 + 2 * reach})) return;
  beginPart();
  // Every side vertex before any triangle, as in fillArc.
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
    vertex(add(points[i], offset), c);  // left, base + 2 i
    vertex(sub(points[i], offset), c);  // right, base + 2 i + 1
  }
  for (std::size_t i = 1; i < n; ++i) {
    const int prevLeft = base + 2 * static_cast<int>(i - 1), prevRight = prevLeft + 1;
    const int left = prevLeft + 2, right = left + 1;
    triangle(prevLeft, left, right);
    triangle(prevLeft, right, prevRight);
  }
  const int firstLeft = base, firstRight = base + 1;
  const int lastLeft = base + 2 * static_cast<int>(n - 1), lastRight = lastLeft + 1;
  const host::Vec2 first = unit(sub(points[1], points[0]));
  const host::Vec2 last = unit(sub(points[n - 1], points[n - 2]));
  // The silhouette: round the start cap from the left side to the right, along the right
  // side, round the end cap, back along the left side. The caps add their rims as they go.
  loop_.clear();
  loop_.push_back(firstLeft);
  cap(points[0], firstLeft, firstRight, perp(first), h, c);
  for (std::size_t i = 0; i < n; ++i) loop_.push_back(base + 2 * static_cast<int>(i) + 1);
  cap(points[n - 1], lastRight, lastLeft, mul(perp(last), -1), h, c);
  for (std::size_t i = n - 1; i > 0; --i) loop_.push_back(base + 2 * static_cast<int>(i));
  outlinePoints(loop_, true);
}

}  // namespace draw
