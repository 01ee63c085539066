// The game clock of the window: the real time between frames, capped so that a stall never
// jumps game time far ahead.
#pragma once

#include <chrono>
#include <optional>

#include "host/Services.h"

namespace platform {

class WallClock : public host::Clock {
 public:
  double nextFrameLength() override;

 private:
  std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace platform
