// How much one frame draws, against what a frame may draw (host/scene/Limits.h): its items, and
// the area their rectangles cover, each counted by its part on the canvas, so that a picture
// ten thousand units wide costs what the canvas costs. The loader counts the frame a scene shows
// when it loads, and refuses the scene where it goes over (host/scene/StillFrame.h); the host
// counts every draw list and leaves out what does not fit (host/looks/Drawing.cpp).
#pragma once

#include <algorithm>
#include <cstddef>

#include "host/Geometry.h"
#include "host/scene/Limits.h"

namespace host::scene {

class FrameBudget {
 public:
  explicit FrameBudget(Vec2 canvas)
      : canvas_(canvas),
        canvasArea_(static_cast<double>(canvas.x) * canvas.y),
        most_(std::min(kMaxDrawnCanvases * canvasArea_, kMaxDrawnArea)) {}

  // The part of `r` on the canvas, in square canvas units; none for a rectangle with a side
  // that is not a number.
  double areaOf(const Rect& r) const {
    const double w = std::min(static_cast<double>(r.x) + r.w, static_cast<double>(canvas_.x)) -
                     std::max(static_cast<double>(r.x), 0.0);
    const double h = std::min(static_cast<double>(r.y) + r.h, static_cast<double>(canvas_.y)) -
                     std::max(static_cast<double>(r.y), 0.0);
    return w > 0 && h > 0 ? w * h : 0;
  }
  // Counts one item drawn in `r`; false, counting nothing, when the frame would then draw more
  // items or more area than it may.
  bool take(const Rect& r) {
    const double area = areaOf(r);
    if (items_ >= kMaxDrawnItems || area_ + area > most_) return false;
    ++items_;
    area_ += area;
    return true;
  }

  std::size_t items() const { return items_; }
  double area() const { return area_; }
  double canvasArea() const { return canvasArea_; }
  // The most area a frame may draw on this canvas: kMaxDrawnCanvases times its own, or
  // kMaxDrawnArea on a canvas so large that those would take a screenshot minutes.
  double mostArea() const { return most_; }

 private:
  Vec2 canvas_;
  double canvasArea_;
  double most_;
  std::size_t items_ = 0;
  double area_ = 0;
};

}  // namespace host::scene
