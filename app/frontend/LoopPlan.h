// What the window's loop does after each frame of the game: whether it draws and presents, and
// how it rests until the next one. The frame's wish comes from host/FramePlan.h, the rule both
// front ends share; this adds what only a window has: a picture that must be drawn again
// although the game's is the same (the window was exposed, resized or its renderer reset), and
// frames paced by the loop itself, whatever the renderer claims about vsync: under Xvfb, and
// on some drivers, a "vsync" present returns at once.
#pragma once

#include <SDL.h>

#include "host/FramePlan.h"

namespace frontend {

struct LoopStep {
  // Draw the list and present it; an unchanged picture is neither drawn nor presented.
  bool draw = false;
  // Then: 0, the next frame after the rest of this one is slept out; > 0, wait for an event
  // at most that many milliseconds (the game's next timed work is due then); < 0, wait for an
  // event however long it takes.
  int waitMs = 0;
};

// The longest single wait: a due time days away is waited for in pieces of this.
constexpr int kLongestWaitMs = 60 * 60 * 1000;

LoopStep planStep(const host::FrameState& state, bool mustRedraw);

// Frames start at least one period apart, counted in SDL's performance counter ticks: a frame
// that asks for the next one at once still waits out the rest of its period, and so does the
// first frame after a wait that an event (a mouse move) ended early.
class Pacer {
 public:
  explicit Pacer(Uint64 period) : period_(period) {}
  // Ticks to sleep at `now` before the next frame starts, which it then counts as started. A
  // frame late by more than a period starts at once and the count starts afresh from it,
  // rather than rushing to catch up.
  Uint64 sleepBefore(Uint64 now);

 private:
  Uint64 period_;
  bool started_ = false;
  Uint64 last_ = 0;
};

}  // namespace frontend
