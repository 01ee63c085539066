// Taps: the presses and releases of pointers (the mouse, each finger, a pen) as the game's
// taps at canvas points, through the letterbox the frame is drawn with. Every front end turns
// its own events into these calls, in output pixels.
//
// A tap is a press and a release close together (within kTapSlop canvas units), reported at
// the press point, as a phone's tap is: a finger that slides away cancels it. Presses in the
// letterbox bars are not taps, nor are releases there, nor a release without its press.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "draw/Letterbox.h"
#include "host/Geometry.h"

namespace input {

inline constexpr float kTapSlop = 24;

// Whatever tells one pointer from another: a finger's id, the mouse's.
using PointerId = std::int64_t;

class TapTracker {
 public:
  void press(PointerId id, host::Vec2 pixels, const draw::Letterbox& box);
  // The tap's canvas point, when the release of `id` completes one.
  std::optional<host::Vec2> release(PointerId id, host::Vec2 pixels, const draw::Letterbox& box);
  // The system took the pointer (a scroll, a gesture, the page lost focus): no tap.
  void cancel(PointerId id);
  std::size_t pressed() const { return down_.size(); }

  // More pointers held at once than any hand has fingers: the oldest presses are dropped, so
  // that presses whose releases never come (a lost event) cannot pile up.
  static constexpr std::size_t kMostPointers = 16;

 private:
  struct Down {
    std::optional<host::Vec2> point;  // nothing: pressed in a bar
    std::uint64_t order;
  };
  std::map<PointerId, Down> down_;
  std::uint64_t presses_ = 0;
};

}  // namespace input
