// When a front end runs the next frame, and how much game time a frame advances: both front
// ends (the browser's page, the desktop's window) run frames on demand, so an idle game asks for
// nothing and draws nothing.
//
// After a frame the front end gets one of: the next display refresh (0), a delay in
// milliseconds (> 0: the host's next timed work is due then, and nothing moves meanwhile), or
// nothing until input arrives (< 0). A frame is wanted at the next refresh while what is shown
// changed (the next frame may change it again), while an effect moves by itself, and after
// any frame in which the game did work (input, a routine, a removal, start-ups), because the
// game's per-frame calls see what that work changed only in the frame after it.
//
// This is the engine's timing that both front ends share, not drawing: it knows the host's
// state after a frame and nothing of pixels, so it lives beside the host's loop.
#pragma once

#include <optional>

namespace host {

struct FrameState {
  bool shownChanged = false;       // this frame's draw list differs from the last one drawn
  bool animating = false;          // host::Host::animating()
  bool worked = false;             // the host had work due in this frame
  double time = 0;                 // the host's game time after the frame
  std::optional<double> nextWork;  // host::Host::nextWork()
};

// The wish for the next frame: 0, a delay in milliseconds, or -1.
double nextFrameWish(const FrameState& state);

// Game time a frame advances, from the front end's clock (milliseconds). Between frames on
// demand the front end may sleep for minutes, and a phone throttles or stops a page in the
// background (a desktop suspends, or a window is dragged): game time then
// goes as far as the host's next work (so that a one-second wait ends after one second,
// however the page was woken), and never more than kMostStep beyond it, so that nothing the
// game times is skipped over.
class FrameClock {
 public:
  static constexpr double kMostStep = 0.1;
  static constexpr double kFirstStep = 1.0 / 60;

  // The length of a frame starting at `nowMs` (page time), given the host's time and its next
  // work before the frame.
  double step(double nowMs, double time, std::optional<double> nextWork);
  // The page was away (hidden, or its storage reloaded): the next step starts afresh.
  void forget() { last_.reset(); }

 private:
  std::optional<double> last_;
};

}  // namespace host
