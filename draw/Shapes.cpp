// The pictures of the game, each drawn by one function from rectangles, ellipses, arcs and
// thick lines; `kDrawers` maps a host::Shape to its function, in the enum's order.
#include "draw/Shapes.h"

#include "draw/ShapeKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace draw {

namespace {

using namespace shape_kit;

float strokeOf(const host::DrawItem& item) {
  return item.radius > 0 ? item.radius : 0.12f * std::min(item.rect.w, item.rect.h);
}

host::Rect inset(host::Rect r, float by) {
  return {r.x + by, r.y + by, std::max(r.w - 2 * by, 0.f), std::max(r.h - 2 * by, 0.f)};
}

host::Vec2 at(host::Rect r, float u, float v) {
  return {r.x + u * r.w, r.y + v * r.h};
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

// A corner badge: a filled disc with a white mark, a rim of the disc's darker shade so that
// it stands out on a tile of any colour.
void badge(Mesh& m, const host::DrawItem& item, Rgba8 c, bool tick) {
  const Square q = squareOf(item.rect);
  circleIn(m, q, 0.5f, 0.5f, 0.5f, shade(c, 0.7f));
  circleIn(m, q, 0.5f, 0.5f, 0.44f, c);
  const Rgba8 mark = solid(255, 255, 255, c);
  if (tick) {
    const host::Vec2 points[] = {q.at(0.27f, 0.52f), q.at(0.43f, 0.68f), q.at(0.73f, 0.34f)};
    m.strokePolyline(points, q.len(0.12f), mark);
  } else {
    lineIn(m, q, 0.33f, 0.33f, 0.67f, 0.67f, 0.12f, mark);
    lineIn(m, q, 0.67f, 0.33f, 0.33f, 0.67f, 0.12f, mark);
  }
}

void drawBadgeTick(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  badge(m, item, c, true);
}
void drawBadgeCross(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  badge(m, item, c, false);
}

// A colour that names "white at 100/255" reads as a dimming veil, not as a white wash: the
// scrim keeps only the alpha and draws black with it.
void drawScrim(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  m.fillRect(item.rect, {0, 0, 0, c.a});
}

// The shadow: a rounded core at the item's colour and a band round it fading to nothing at
// the rectangle's edge, as a blurred card's shadow does; the card is drawn on top, a little
// smaller or offset.
void drawShadow(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const host::Rect r = item.rect;
  const float blur = std::min(16.f, std::min(r.w, r.h) / 4);
  m.fillSoftRoundRect(r, item.radius + blur / 2, blur, c);
}

// Indexed by host::Shape.
constexpr Drawer kDrawers[] = {
    drawRect,
    drawRoundRect,
    drawCircle,
    drawRing,
    drawTick,
    drawCross,
    drawStar,
    drawLock,
    drawTrophy,
    drawCreature,
    drawSpinner,
    drawBulb,
    drawArrow,
    drawBurst,
    drawConfetti,
    drawCreatureWorried,
    drawCreatureBursting,
    drawGlobe,
    drawFlask,
    drawFilmReel,
    drawBook,
    drawMusicNote,
    drawSpeaker,
    drawSpeakerMuted,
    drawBadgeTick,
    drawBadgeCross,
    drawScrim,
    drawShadow,
};
static_assert(std::size(kDrawers) == static_cast<std::size_t>(host::Shape::Shadow) + 1);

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
