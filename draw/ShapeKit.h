// What the picture recipes share (Shapes.cpp, Creature.cpp, Icons.cpp, Particles.cpp): shades
// of the item's colour, the centred square the pictures are drawn in, and the drawers' type.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "draw/Mesh.h"
#include "host/DrawList.h"

namespace draw::shape_kit {

inline constexpr float kPi = std::numbers::pi_v<float>;

using Drawer = void (*)(Mesh&, const host::DrawItem&, Rgba8);

inline Rgba8 shade(Rgba8 c, float k) {
  auto f = [k](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::min(255.f, std::round(v * k)));
  };
  return {f(c.r), f(c.g), f(c.b), c.a};
}

inline Rgba8 towards(Rgba8 c, Rgba8 to, float t) {
  auto f = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
  };
  return {f(c.r, to.r), f(c.g, to.g), f(c.b, to.b), c.a};
}

inline Rgba8 lighten(Rgba8 c, float t) {
  return towards(c, {255, 255, 255, 255}, t);
}

// An own colour for a detail, with the item's alpha, so the whole picture fades as one.
inline Rgba8 solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, Rgba8 alphaOf) {
  return {r, g, b, alphaOf.a};
}

inline Rgba8 faded(Rgba8 c, float k) {
  c.a = static_cast<std::uint8_t>(std::lround(std::clamp(k, 0.f, 1.f) * c.a));
  return c;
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

inline Square squareOf(host::Rect r) {
  const float s = std::min(r.w, r.h);
  return {r.x + (r.w - s) / 2, r.y + (r.h - s) / 2, s};
}

inline void circleIn(Mesh& m, const Square& q, float u, float v, float radius, Rgba8 c) {
  m.fillEllipse(q.at(u, v), q.len(radius), q.len(radius), c);
}

inline void lineIn(Mesh& m, const Square& q, float u0, float v0, float u1, float v1, float width,
                   Rgba8 c) {
  const host::Vec2 points[] = {q.at(u0, v0), q.at(u1, v1)};
  m.strokePolyline(points, q.len(width), c);
}

// The recipes of each file, in host::Shape's order within their group.
void drawCreature(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawCreatureWorried(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawCreatureBursting(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawBurst(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawConfetti(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawTrophy(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawGlobe(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawFlask(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawFilmReel(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawBook(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawMusicNote(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawSpeaker(Mesh& m, const host::DrawItem& item, Rgba8 c);
void drawSpeakerMuted(Mesh& m, const host::DrawItem& item, Rgba8 c);

}  // namespace draw::shape_kit
