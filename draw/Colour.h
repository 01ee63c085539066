// Colours as the output stores them: 8 bits a channel, straight (not premultiplied) alpha.
// The layout is four bytes r, g, b, a, the same as SDL_Color and a WebGL UNSIGNED_BYTE
// attribute, so front ends hand vertex colours to their API without copying.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/Geometry.h"

namespace draw {

struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

inline std::uint8_t toChannel(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

inline Rgba8 toRgba8(host::Color c) {
  return {toChannel(c.r), toChannel(c.g), toChannel(c.b), toChannel(c.a)};
}

}  // namespace draw
