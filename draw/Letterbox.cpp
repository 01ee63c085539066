// Uniform fit of the canvas into the output, and its inverse for taps.
#include "draw/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace draw {

Letterbox Letterbox::fit(host::Vec2 canvas, int width, int height, Insets insets) {
  Letterbox box;
  // An empty canvas (no scene yet) is drawn as the default portrait one, not divided by; so is
  // one that is not a number or infinite, which no scene has.
  if (canvas.x > 0 && canvas.y > 0 && std::isfinite(canvas.x) && std::isfinite(canvas.y))
    box.canvas = canvas;
  // Insets that leave nothing (or say nonsense) are ignored rather than squeezing the game
  // to nothing: the whole output is then the canvas's.
  const auto clampInset = [](int v, int size) { return std::clamp(v, 0, size / 2); };
  width = std::max(width, 1);
  height = std::max(height, 1);
  const int left = clampInset(insets.left, width), right = clampInset(insets.right, width);
  const int top = clampInset(insets.top, height), bottom = clampInset(insets.bottom, height);
  const float w = static_cast<float>(std::max(width - left - right, 1));
  const float h = static_cast<float>(std::max(height - top - bottom, 1));
  box.scale = std::min(w / box.canvas.x, h / box.canvas.y);
  // Whole-pixel offsets keep text textures on the pixel grid, so glyphs are not resampled.
  // Rounded, not floored, so the two bars never differ by more than a pixel.
  box.offset = {static_cast<float>(left) + std::round((w - box.canvas.x * box.scale) / 2),
                static_cast<float>(top) + std::round((h - box.canvas.y * box.scale) / 2)};
  return box;
}

host::Vec2 Letterbox::toOutput(host::Vec2 p) const {
  return {offset.x + p.x * scale, offset.y + p.y * scale};
}

std::optional<host::Vec2> Letterbox::toCanvas(host::Vec2 p) const {
  const host::Vec2 c{(p.x - offset.x) / scale, (p.y - offset.y) / scale};
  if (c.x < 0 || c.y < 0 || c.x >= canvas.x || c.y >= canvas.y) return std::nullopt;
  return c;
}

host::Vec2 pointsToPixels(host::Vec2 point, host::Vec2 windowPoints, host::Vec2 outputPixels) {
  if (windowPoints.x <= 0 || windowPoints.y <= 0) return point;
  return {point.x * outputPixels.x / windowPoints.x, point.y * outputPixels.y / windowPoints.y};
}

}  // namespace draw
