#include "app/platform/WallClock.h"

#include <algorithm>

namespace platform {

double WallClock::nextFrameLength() {
  const auto now = std::chrono::steady_clock::now();
  double length = 1.0 / 60;
  if (last_) length = std::chrono::duration<double>(now - *last_).count();
  last_ = now;
  // A stalled window (dragged, suspended) must not fast-forward timed routines.
  return std::clamp(length, 0.0, 0.1);
}

}  // namespace platform
