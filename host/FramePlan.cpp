#include "host/FramePlan.h"

#include <algorithm>
#include <cmath>

namespace host {

double nextFrameWish(const FrameState& s) {
  if (s.shownChanged || s.animating || s.worked) return 0;
  if (!s.nextWork) return -1;
  const double wait = (*s.nextWork - s.time) * 1000;
  // NaN or due now: the next refresh.
  if (!(wait > 0)) return 0;
  // Whole milliseconds, rounded up: a timer that fires early only costs one more frame.
  return std::ceil(wait);
}

double FrameClock::step(double nowMs, double time, std::optional<double> nextWork) {
  const std::optional<double> last = last_;
  last_ = nowMs;
  if (!last || !std::isfinite(nowMs)) return kFirstStep;
  const double elapsed = (nowMs - *last) / 1000;
  double most = kMostStep;
  if (nextWork) most = std::max(most, *nextWork - time);
  // The page's clock never runs backwards, but a clamp costs nothing.
  return std::clamp(elapsed, 0.0, most);
}

}  // namespace host
