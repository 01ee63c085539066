// Plain value types shared by the scene, the draw list and the front ends: points and
// rectangles in logical canvas coordinates, and colours with components from 0 to 1.
#pragma once

namespace host {

struct Vec2 {
  float x = 0;
  float y = 0;
};

struct Rect {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
};

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace host
