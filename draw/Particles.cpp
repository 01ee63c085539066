// Pictures that move on their own: the burst and the confetti. Each is a pure function of the
// item's age (seconds since shown) and rectangle, so the same frame always draws the same: a
// particle's direction, speed, size and colour come from a hash of its number, never from a
// random generator. Both end by themselves: past their time they add nothing to the mesh.
// Every piece stays inside the item's rectangle at every age.
#include <array>
#include <cstdint>

#include "draw/ShapeKit.h"

namespace draw::shape_kit {

namespace {

// A number in [0, 1) from a particle's number and a channel: the same inputs, the same value.
float hashUnit(std::uint32_t n, std::uint32_t channel) {
  std::uint32_t x = n * 0x9E3779B1u ^ (channel + 1) * 0x85EBCA77u;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

float easeOut(float t) {
  const float u = 1 - t;
  return 1 - u * u * u;
}

constexpr int kBurstParticles = 26;
constexpr int kConfettiPieces = 44;

}  // namespace

void drawBurst(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const float t = item.age / host::kBurstPictureSeconds;
  if (!(t >= 0 && t < 1)) return;  // NaN too
  const Square q = squareOf(item.rect);
  const host::Vec2 centre = q.at(0.5f, 0.5f);
  const float reach = q.len(0.5f);
  // A flash, then a ring of shock that widens and thins, then the particles alone.
  if (t < 0.25f) circleIn(m, q, 0.5f, 0.5f, 0.12f + 0.5f * t, faded(lighten(c, 0.8f), 1 - t * 4));
  if (t < 0.5f) {
    const float r = reach * (0.2f + 1.5f * t);
    m.fillEllipseBand(centre, r, r, reach * 0.06f * (1 - 2 * t) + 0.5f,
                      faded(lighten(c, 0.5f), 1 - 2 * t));
  }
  const std::array<Rgba8, 4> colours = {c, lighten(c, 0.55f), shade(c, 0.8f),
                                        solid(255, 214, 90, c)};
  const float fade = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
  for (int i = 0; i < kBurstParticles; ++i) {
    const auto n = static_cast<std::uint32_t>(i);
    const float angle = 2 * kPi * (static_cast<float>(i) + hashUnit(n, 0) * 0.8f) / kBurstParticles;
    const float size = reach * (0.05f + 0.05f * hashUnit(n, 1)) * (1 - 0.6f * t);
    const float speed = 0.55f + 0.45f * hashUnit(n, 2);
    // Out to the square's edge, less the particle's own size, so it never leaves the rectangle.
    const float distance = (reach - size) * speed * easeOut(t);
    const host::Vec2 at{centre.x + distance * std::cos(angle),
                        centre.y + distance * std::sin(angle)};
    const Rgba8 colour = faded(colours[i % colours.size()], fade);
    if (i % 3 == 0) {
      // A spark: a short streak along its flight.
      const float back = std::min(size * 2.5f, distance);
      const host::Vec2 tail{at.x - back * std::cos(angle), at.y - back * std::sin(angle)};
      const host::Vec2 points[] = {tail, at};
      m.strokePolyline(points, size * 0.9f, colour);
    } else {
      m.fillEllipse(at, size, size, colour);
    }
  }
}

void drawConfetti(Mesh& m, const host::DrawItem& item, Rgba8 c) {
  const float t = item.age / host::kConfettiPictureSeconds;
  if (!(t >= 0 && t < 1)) return;
  const host::Rect r = item.rect;
  // Pieces in the game's festive colours; the item gives their alpha.
  const std::array<Rgba8, 6> palette = {solid(239, 71, 111, c), solid(255, 196, 61, c),
                                        solid(6, 214, 160, c),  solid(17, 138, 178, c),
                                        solid(155, 93, 229, c), solid(255, 127, 80, c)};
  const float piece = std::clamp(std::min(r.w, r.h) * 0.05f, 1.f, 40.f);
  const float half = piece * 0.75f;  // the farthest a corner reaches from a piece's centre
  const float sway = std::min(r.w * 0.04f, piece * 2);
  const float fade = t < 0.75f ? 1 : 1 - (t - 0.75f) / 0.25f;
  for (int i = 0; i < kConfettiPieces; ++i) {
    const auto n = static_cast<std::uint32_t>(i);
    // Each piece falls from its own height at its own pace, swaying and turning over.
    const float start = 0.3f * hashUnit(n, 0);
    const float fall = std::min(1.f, start + (0.55f + 0.45f * hashUnit(n, 1)) * t * 1.15f);
    const float phase = 2 * kPi * hashUnit(n, 2);
    const float spin = (2 + 3 * hashUnit(n, 3)) * (i % 2 ? 1.f : -1.f);
    const float age = item.age;
    const float left = r.x + half + sway;
    const float width = std::max(r.w - 2 * (half + sway), 0.f);
    const host::Vec2 centre{left + width * hashUnit(n, 4) + sway * std::sin(phase + 3 * age),
                            r.y + half + std::max(r.h - 2 * half, 0.f) * fall};
    const float angle = phase + spin * age;
    // Turning over: the piece's width shrinks and grows as a ribbon seen edge-on.
    const float w = piece * 0.5f * (0.25f + 0.75f * std::abs(std::cos(spin * age * 1.3f + phase)));
    const float h = piece * 0.3f;
    const float ca = std::cos(angle);
    const float sa = std::sin(angle);
    auto corner = [&](float x, float y) {
      return host::Vec2{centre.x + x * ca - y * sa, centre.y + x * sa + y * ca};
    };
    const host::Vec2 quad[] = {corner(-w, -h), corner(w, -h), corner(w, h), corner(-w, h)};
    m.fillConvex(quad, faded(palette[i % palette.size()], fade));
  }
}

}  // namespace draw::shape_kit
