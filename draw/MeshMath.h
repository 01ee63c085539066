// The small vector and colour arithmetic the mesh's triangulation shares (Mesh.cpp,
// MeshStrokes.cpp): points in output pixels, 8-bit colours.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "draw/Colour.h"
#include "host/Geometry.h"

namespace draw::mesh_math {

inline constexpr float kPi = std::numbers::pi_v<float>;

inline host::Vec2 add(host::Vec2 a, host::Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline host::Vec2 sub(host::Vec2 a, host::Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline host::Vec2 mul(host::Vec2 a, float k) {
  return {a.x * k, a.y * k};
}
inline float dot(host::Vec2 a, host::Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
// A quarter turn that keeps the length: (1, 0) becomes (0, 1).
inline host::Vec2 perp(host::Vec2 a) {
  return {-a.y, a.x};
}
// A zero vector gives (1, 0) instead of dividing by zero, so strokePolyline still gets a finite
// direction from repeated points or an exact reversal, where the two normals cancel.
inline host::Vec2 unit(host::Vec2 a) {
  const float n = std::hypot(a.x, a.y);
  return n > 0 ? mul(a, 1 / n) : host::Vec2{1, 0};
}

// Expects t in 0..1, as it isn't clamped here; alpha is blended like the other channels, without
// premultiplying.
inline Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
  auto lerp = [t](std::uint8_t x, std::uint8_t y) {
    // Rounds to nearest, halves upwards: 0 to 255 at t = 0.5 is 127.5, stored as 128.
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
  };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

}  // namespace draw::mesh_math
