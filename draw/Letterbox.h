// The letterbox: the logical canvas scaled uniformly to fit the output and centred in it,
// with bars where the aspect ratios differ. Drawing maps canvas points to output pixels with
// it; input maps output pixels back and drops points that fall in the bars.
//
// Everything here is in output pixels, never window points, so that drawing stays sharp on
// high-DPI screens; the window converts its event points to pixels before asking.
#pragma once

#include <optional>

#include "draw/Canvas.h"
#include "host/Geometry.h"

namespace draw {

// The edges of the output that the system keeps for itself (a phone's notch, its rounded
// corners, the bar of its home gesture), in output pixels: the canvas fits inside them, and the
// bars reach under them.
struct Insets {
  int top = 0;
  int right = 0;
  int bottom = 0;
  int left = 0;
};

struct Letterbox {
  host::Vec2 canvas = kDefaultCanvas;
  float scale = 1;
  host::Vec2 offset;  // top-left of the canvas in the output, whole pixels

  // The largest uniform scale at which `canvas` fits an output of `width` x `height` pixels,
  // inside `insets`, centred in what they leave.
  static Letterbox fit(host::Vec2 canvas, int width, int height, Insets insets = {});

  host::Vec2 toOutput(host::Vec2 canvasPoint) const;
  // The canvas point under an output pixel, or nothing when the pixel is in a bar.
  std::optional<host::Vec2> toCanvas(host::Vec2 outputPoint) const;
  // The canvas's own area in the output.
  host::Rect area() const { return {offset.x, offset.y, canvas.x * scale, canvas.y * scale}; }
};

// Whether an output of this size, in pixels, is wide enough for a scene's wide arrangement
// (host::Host::setWide): clearly wider than tall, so that a window near square does not flip
// between the two as it is resized by a pixel.
inline bool suitsWide(host::Vec2 output) {
  return output.x > output.y * 1.15f;
}

// A window event's point (window points) as output pixels; the two differ on high-DPI screens.
host::Vec2 pointsToPixels(host::Vec2 point, host::Vec2 windowPoints, host::Vec2 outputPixels);

}  // namespace draw
