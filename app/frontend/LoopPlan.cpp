#include "app/frontend/LoopPlan.h"

#include <cmath>

namespace frontend {

LoopStep planStep(const host::FrameState& state, bool mustRedraw) {
  LoopStep step;
  step.draw = state.shownChanged || mustRedraw;
  const double wish = host::nextFrameWish(state);
  if (wish == 0) {
    step.waitMs = 0;
  } else if (wish < 0) {
    step.waitMs = -1;
  } else {
    step.waitMs = wish >= kLongestWaitMs ? kLongestWaitMs : static_cast<int>(std::ceil(wish));
  }
  return step;
}

Uint64 Pacer::sleepBefore(Uint64 now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    return 0;
  }
  const Uint64 next = last_ + period_;
  if (now >= next) {
    last_ = now;
    return 0;
  }
  last_ = next;
  return next - now;
}

}  // namespace frontend
