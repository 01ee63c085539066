#include "input/Taps.h"

#include <algorithm>
#include <cmath>

namespace input {

void TapTracker::press(PointerId id, host::Vec2 pixels, const draw::Letterbox& box) {
  down_[id] = {box.toCanvas(pixels), presses_++};
  if (down_.size() <= kMostPointers) return;
  const auto oldest = std::min_element(
      down_.begin(), down_.end(),
      [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
  down_.erase(oldest);
}

std::optional<host::Vec2> TapTracker::release(PointerId id, host::Vec2 pixels,
                                              const draw::Letterbox& box) {
  const auto found = down_.find(id);
  if (found == down_.end()) return std::nullopt;
  const std::optional<host::Vec2> down = found->second.point;
  down_.erase(found);
  const std::optional<host::Vec2> up = box.toCanvas(pixels);
  if (!down || !up) return std::nullopt;
  if (std::hypot(up->x - down->x, up->y - down->y) > kTapSlop) return std::nullopt;
  return down;
}

void TapTracker::cancel(PointerId id) {
  down_.erase(id);
}

}  // namespace input
