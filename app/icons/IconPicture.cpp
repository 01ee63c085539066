#include "app/icons/IconPicture.h"

namespace icons {

namespace {

host::Color rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, 1};
}

host::DrawItem image(host::Shape shape, host::Rect rect, host::Color colour) {
  host::DrawItem item;
  item.shape = shape;
  item.rect = rect;
  item.color = colour;
  return item;
}

// The page's proportions, in units of the icon's side: the disc's radius, and the star's outer
// radius and centre (a little below the middle, so that it looks centred).
constexpr float kDiscRadius = 0.36f;
constexpr float kStarRadius = 0.27f;
constexpr float kStarCentreY = 0.52f;

// draw/'s star (Shapes.cpp) fits its width into 98% of the largest square of its rectangle and
// centres its height there: a star of outer radius R is 1.902 R wide and 1.809 R tall. This is
// the square that puts a star of `radius` with its centre at (`cx`, `cy`).
host::Rect starSquare(float cx, float cy, float radius) {
  const float side = radius * 1.902f / 0.98f;
  const float top = cy - radius - (side - 1.809f * radius) / 2;
  return {cx - side / 2, top, side, side};
}

}  // namespace

host::DrawList iconPicture() {
  const float s = kIconCanvas;
  host::DrawList list;
  list.canvas = {s, s};
  list.items.push_back(image(host::Shape::Rect, {0, 0, s, s}, rgb(0x17, 0x1c, 0x33)));
  const float disc = kDiscRadius * s;
  list.items.push_back(image(host::Shape::Circle, {s / 2 - disc, s / 2 - disc, 2 * disc, 2 * disc},
                             rgb(0x42, 0x78, 0xdb)));
  list.items.push_back(image(host::Shape::Star,
                             starSquare(s / 2, kStarCentreY * s, kStarRadius * s),
                             rgb(0xfa, 0xc7, 0x38)));
  return list;
}

}  // namespace icons
