// When frames run: only while C++ says something changes. Each frame returns when it wants the
// next one: at the next display refresh (0), after a delay in milliseconds (> 0, a timed
// routine due later), or not until something happens (< 0: input, a resize, a save's status).
// An idle game therefore draws nothing and asks for no animation frames.

export class Frames {
  // step(now) runs one frame and returns its wish; schedule/cancel are the browser's
  // requestAnimationFrame and timers (fakes in tests).
  constructor(step, { now = () => performance.now(),
                      requestFrame = (f) => requestAnimationFrame(f),
                      setTimer = (f, ms) => setTimeout(f, ms),
                      clearTimer = (t) => clearTimeout(t) } = {}) {
    Object.assign(this, { step, now, requestFrame, setTimer, clearTimer });
    this.frameAsked = false;
    this.timer = null;
    this.stopped = false;
    this.count = 0;
  }

  // Runs a frame now (input handlers: what the frame does may need the event's activation).
  runNow() {
    if (this.stopped) return;
    // The frame's own wish replaces any delay an earlier frame asked for.
    if (this.timer !== null) this.clearTimer(this.timer);
    this.timer = null;
    this.count += 1;
    this.want(this.step(this.now()));
  }

  // Something changed outside a frame: run one at the next refresh.
  wake() {
    this.want(0);
  }

  stop() {
    this.stopped = true;
    if (this.timer !== null) this.clearTimer(this.timer);
    this.timer = null;
  }

  want(wish) {
    if (this.stopped || !(wish >= 0)) return;  // negative or NaN: idle until woken
    if (wish === 0) {
      if (this.frameAsked) return;
      this.frameAsked = true;
      this.requestFrame(() => {
        this.frameAsked = false;
        this.runNow();
      });
      return;
    }
    if (this.timer !== null) this.clearTimer(this.timer);
    this.timer = this.setTimer(() => {
      this.timer = null;
      this.wake();
    }, wish);
  }
}
