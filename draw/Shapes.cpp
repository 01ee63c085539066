// The pictures of the game, each drawn by one function from rectangles, ellipses, arcs and
// thick lines; `kDrawers` maps a host::Shape to its function, in the enum's order.
#include "draw/Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace draw {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Rgba8 shade(Rgba8 c, float k) {
  auto f = [k](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::min(255.f, std::round(v * k)));
  };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

Rgba8 towards(Rgba8 c, Rgba8 to, float t) {
  auto f = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
  };
  return {f(c.r, to.r), f(c.g, to.g), f(c.b, to.b), c.a};
}

Rgba8 lighten(Rgba8 c, float t) {
  return towards(c, {255, 255, 255, 255}, t);
}
Rgba8 solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, Rgba8 alphaOf) {
  return {r, g, b, alphaOf.a};
}

float strokeOf(const host::DrawItem& item) {
  return item.radius > 0 ? item.radius : 0.12f * std::min(item.rect.w, item.rect.h);
}

host::Rect inset(host::Rect r, float by) {
  return {r.x + by, r.y + by, std::max(r.w - 2 * by, 0.f), std::max(r.h - 2 * by, 0.f)};
}

host::Vec2 at(host::Rect r, float u, float v) {
  return {r.x + u * r.w, r.y + v * r.h};
}

// The largest centred square of the rectangle, where the pictures are drawn in units of its
// side: (0, 0) is its top-left corner, (1, 1) its bottom-right.
struct Square {
  float x, y, s;
  host::Vec2 at(float u, float v) const { return {x + u * s, y + v * s}; }
  host::Rect box(float u0, float v0, float u1, float v1) const {
    return {x + u0 * s, y + v0 * s, (u1 - u0) * s, (v1 - v0) * s};
  }
  float len(float u) const { return u * s; }
};

Square squareOf(host::Rect r) {
  const float s = std::min(r.w, r.h);
  return {r.x + (r.w - s) / 2, r.y + (r.h - s) / 2, s};
}

void circleIn(Mesh& m, const Square& q, float u, float v, float radius, Rgba8 c) {
  m.fillEllipse(q.at(u, v), q.len(radius), q.len(radius), c);
}

// ---- the shapes ----

void drawRect(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  m.fillRect(item.rect, c);
}

void drawRoundRect(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  m.fillRoundRect(item.rect, item.radius, c);
}

void drawCircle(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  m.fillEllipse(item.rect.centre(), item.rect.w / 2, item.rect.h / 2, c);
}

void drawRing(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  m.fillEllipseBand(item.rect.centre(), item.rect.w / 2, item.rect.h / 2, strokeOf(item), c);
}

void drawTick(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const float w = strokeOf(item);
  const host::Rect r = inset(item.rect, w / 2);  // round caps stay inside the rectangle
  const host::Vec2 points[] = {at(r, 0, 0.55f), at(r, 0.36f, 0.9f), at(r, 1, 0.12f)};
  m.strokePolyline(points, w, c);
}

void drawCross(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const float w = strokeOf(item);
  const host::Rect r = inset(item.rect, w / 2);
  const host::Vec2 down[] = {at(r, 0, 0), at(r, 1, 1)};
  const host::Vec2 up[] = {at(r, 1, 0), at(r, 0, 1)};
  m.strokePolyline(down, w, c);
  m.strokePolyline(up, w, c);
}

void drawArrow(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const float w = strokeOf(item);
  const host::Rect r = inset(item.rect, w / 2);
  const float cy = r.y + r.h / 2;
  // The mitre of the right-angled tip reaches sqrt(2) half-widths past the tip point.
  const float tip = r.x + (std::numbers::sqrt2_v<float> - 1) * w / 2;
  const float head = std::min(r.h / 2, r.w * 0.5f);
  const host::Vec2 shaft[] = {{tip + w * 0.3f, cy}, {r.x + r.w, cy}};
  const host::Vec2 chevron[] = {{tip + head, cy - head}, {tip, cy}, {tip + head, cy + head}};
  m.strokePolyline(shaft, w, c);
  m.strokePolyline(chevron, w, c);
}

void drawStar(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  // A five-pointed star is 1.902 R wide and 1.809 R tall: fit the width, centre the height.
  const float outer = q.s * 0.98f / 1.902f;
  const float inner = outer * 0.40f;
  const host::Vec2 centre{q.x + q.s / 2, q.y + (q.s - 1.809f * outer) / 2 + outer};
  std::array<host::Vec2, 10> rim;
  for (int k = 0; k < 10; ++k) {
    const float a = -kPi / 2 + static_cast<float>(k) * kPi / 5;
    const float radius = k % 2 == 0 ? outer : inner;
    rim[static_cast<std::size_t>(k)] = {centre.x + radius * std::cos(a),
                                        centre.y + radius * std::sin(a)};
  }
  m.fillFan(centre, rim, c);
}

void drawLock(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  const Rgba8 shackle = shade(c, 0.7f);
  // The shackle: the upper half of a ring with two legs reaching into the body (overlapping
  // the ring a little, so no hairline shows where they meet).
  m.fillArc(q.at(0.5f, 0.42f), q.len(0.27f), q.len(0.09f), kPi, 2 * kPi, shackle, shackle);
  m.fillRect(q.box(0.23f, 0.41f, 0.32f, 0.52f), shackle);
  m.fillRect(q.box(0.68f, 0.41f, 0.77f, 0.52f), shackle);
  m.fillRoundRect(q.box(0.13f, 0.48f, 0.87f, 0.95f), q.len(0.08f), c);
  const Rgba8 hole = shade(c, 0.3f);
  circleIn(m, q, 0.5f, 0.65f, 0.07f, hole);
  const host::Vec2 slot[] = {q.at(0.47f, 0.67f), q.at(0.53f, 0.67f), q.at(0.56f, 0.84f),
                             q.at(0.44f, 0.84f)};
  m.fillConvex(slot, hole);
}

void drawTrophy(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  const float handle = q.len(0.055f);
  // Handles first so the cup covers their inner ends.
  m.fillArc(q.at(0.24f, 0.27f), q.len(0.15f), handle, kPi / 2, 3 * kPi / 2, c, c);
  m.fillArc(q.at(0.76f, 0.27f), q.len(0.15f), handle, -kPi / 2, kPi / 2, c, c);
  // The bowl: the lower half of an ellipse hanging from the rim.
  std::array<host::Vec2, 33> bowl;
  for (std::size_t i = 0; i < bowl.size(); ++i) {
    const float a = kPi * static_cast<float>(i) / (bowl.size() - 1);
    bowl[i] = q.at(0.5f + 0.29f * std::cos(a), 0.12f + 0.42f * std::sin(a));
  }
  m.fillConvex(bowl, c);
  m.fillRoundRect(q.box(0.17f, 0.07f, 0.83f, 0.15f), q.len(0.03f), shade(c, 0.9f));
  m.fillEllipse(q.at(0.38f, 0.27f), q.len(0.04f), q.len(0.1f), lighten(c, 0.55f));
  m.fillRect(q.box(0.45f, 0.52f, 0.55f, 0.73f), shade(c, 0.85f));
  m.fillRoundRect(q.box(0.3f, 0.72f, 0.7f, 0.8f), q.len(0.02f), shade(c, 0.8f));
  m.fillRoundRect(q.box(0.22f, 0.8f, 0.78f, 0.93f), q.len(0.03f), shade(c, 0.65f));
}

void drawCreature(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  const Rgba8 ink = solid(45, 32, 52, c);
  const Rgba8 white = solid(255, 255, 255, c);
  // Ears and feet behind the body.
  circleIn(m, q, 0.28f, 0.2f, 0.1f, shade(c, 0.82f));
  circleIn(m, q, 0.72f, 0.2f, 0.1f, shade(c, 0.82f));
  m.fillEllipse(q.at(0.33f, 0.9f), q.len(0.13f), q.len(0.08f), shade(c, 0.75f));
  m.fillEllipse(q.at(0.67f, 0.9f), q.len(0.13f), q.len(0.08f), shade(c, 0.75f));
  m.fillEllipse(q.at(0.5f, 0.55f), q.len(0.42f), q.len(0.38f), c);
  m.fillEllipse(q.at(0.5f, 0.7f), q.len(0.25f), q.len(0.17f), lighten(c, 0.45f));
  // Eyes looking slightly up and to the side, which reads as curious rather than blank.
  for (float u : {0.36f, 0.64f}) {
    circleIn(m, q, u, 0.45f, 0.11f, white);
    circleIn(m, q, u + 0.02f, 0.43f, 0.058f, ink);
    circleIn(m, q, u + 0.04f, 0.41f, 0.02f, white);
  }
  const Rgba8 cheek = towards(c, {255, 110, 140, 255}, 0.55f);
  m.fillEllipse(q.at(0.22f, 0.6f), q.len(0.06f), q.len(0.04f), cheek);
  m.fillEllipse(q.at(0.78f, 0.6f), q.len(0.06f), q.len(0.04f), cheek);
  // The smile: the lower part of a thin ring.
  const Rgba8 mouth = solid(110, 40, 55, c);
  m.fillArc(q.at(0.5f, 0.53f), q.len(0.13f), q.len(0.035f), 0.2f * kPi, 0.8f * kPi, mouth, mouth);
}

void drawSpinner(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  const float width = item.radius > 0 ? item.radius : q.len(0.14f);
  const float radius = q.s / 2;
  const host::Vec2 centre = q.at(0.5f, 0.5f);
  // A tail that fades in towards a round head: the direction of turning reads at a glance.
  const float from = -kPi / 2;
  const float to = from + 1.6f * kPi;
  Rgba8 tail = c;
  tail.a = 0;
  m.fillArc(centre, radius, width, from, to, tail, c);
  const float mid = radius - width / 2;
  m.fillEllipse({centre.x + mid * std::cos(to), centre.y + mid * std::sin(to)}, width / 2,
                width / 2, c);
}

void drawBulb(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const Square q = squareOf(item.rect);
  // Rays above the glass, short strokes fanning out from its centre; their round ends reach
  // the top of the square and no further.
  for (int k = 0; k < 5; ++k) {
    const float a = -kPi / 2 + (static_cast<float>(k) - 2) * kPi / 5.5f;
    const host::Vec2 ray[] = {q.at(0.5f + 0.33f * std::cos(a), 0.42f + 0.33f * std::sin(a)),
                              q.at(0.5f + 0.395f * std::cos(a), 0.42f + 0.395f * std::sin(a))};
    m.strokePolyline(ray, q.len(0.045f), c);
  }
  circleIn(m, q, 0.5f, 0.42f, 0.26f, c);
  const host::Vec2 neck[] = {q.at(0.34f, 0.58f), q.at(0.66f, 0.58f), q.at(0.6f, 0.74f),
                             q.at(0.4f, 0.74f)};
  m.fillConvex(neck, c);
  m.fillArc(q.at(0.5f, 0.42f), q.len(0.19f), q.len(0.045f), 1.1f * kPi, 1.4f * kPi,
            lighten(c, 0.7f), lighten(c, 0.7f));
  const Rgba8 metal = solid(150, 150, 160, c);
  const Rgba8 groove = solid(105, 105, 118, c);
  m.fillRoundRect(q.box(0.38f, 0.74f, 0.62f, 0.82f), q.len(0.02f), metal);
  m.fillRoundRect(q.box(0.39f, 0.82f, 0.61f, 0.89f), q.len(0.02f), groove);
  m.fillRoundRect(q.box(0.44f, 0.88f, 0.56f, 0.95f), q.len(0.03f), metal);
}

using Drawer = void (*)(Mesh&, const host::DrawItem&, Rgba8);

// Indexed by host::Shape.
constexpr Drawer kDrawers[] = {
    drawRect, drawRoundRect, drawCircle,   drawRing,    drawTick, drawCross, drawStar,
    drawLock, drawTrophy,    drawCreature, drawSpinner, drawBulb, drawArrow,
};
static_assert(std::size(kDrawers) == static_cast<std::size_t>(host::Shape::Arrow) + 1);

}  // namespace

void addShape(Mesh& mesh, const Letterbox& box, const host::DrawItem& item) {
  if (item.rect.w <= 0 || item.rect.h <= 0) return;
  const Rgba8 c = toRgba8(item.color);
  if (c.a == 0) return;
  mesh.place(Placement::turned(box, item.rect.centre(), item.rotation));
  const auto index = static_cast<std::size_t>(item.shape);
  if (index < std::size(kDrawers)) kDrawers[index](mesh, item, c);
}

void addFocusRing(Mesh& mesh, const Letterbox& box, const host::DrawItem& item, Rgba8 ring,
                  Rgba8 edge) {
  // Offset from the item so the ring never hides its edge, and drawn in canvas units so it
  // keeps its weight on every screen.
  constexpr float kGap = 5;
  constexpr float kWidth = 4;
  const float corner =
      (item.kind == host::DrawItem::Kind::Image && item.shape == host::Shape::RoundRect
           ? item.radius
           : 6) +
      kGap;
  const host::Rect r{item.rect.x - kGap, item.rect.y - kGap, item.rect.w + 2 * kGap,
                     item.rect.h + 2 * kGap};
  mesh.place(Placement::turned(box, r.centre(), 0));
  mesh.strokeRoundRect(r, corner, kWidth + 3, edge);
  mesh.strokeRoundRect(r, corner, kWidth, ring);
}

}  // namespace draw
