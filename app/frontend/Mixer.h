// Mixer: the one place the game thread and SDL's audio thread meet. The game thread only
// queues clips to start (under a lock, a push of two words); the audio callback takes the
// queue under the same lock and then mixes without holding it, so neither thread waits on
// the other for longer than a swap. Clips are immutable and outlive the mixer. One clip may
// loop (the menu's music) under the clips started.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

#include "sound/Synth.h"

namespace frontend {

class Mixer {
 public:
  // At most this many clips sound at once; starting one more drops the oldest.
  explicit Mixer(std::size_t maxVoices = 16) : maxVoices_(maxVoices) {}

  // Game thread.
  void start(const sound::Clip& clip);
  // Game thread: the clip that plays round and round under the others (nullptr: none), at
  // `outputRate` (0: the clip's own), so that a loop made at a lower rate than the device's is
  // played at its pitch. Set again, the same clip goes on where it was.
  void setLoop(const sound::Clip* clip, int outputRate = 0);
  const sound::Clip* loop() const { return loopAsked_; }
  // Game thread. While muted nothing sounds: clips started are dropped, and what was playing
  // stops at the next callback (unmuting does not bring back the middle of a clip).
  void setMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
  bool muted() const { return muted_.load(std::memory_order_relaxed); }

  // Audio thread: fills `frames` mono samples with the sum of what is playing.
  void mix(float* out, std::size_t frames);
  // Audio thread (or a test after mix): clips still sounding.
  std::size_t playing() const { return voices_.size(); }

 private:
  struct Voice {
    const sound::Clip* clip;
    std::size_t position;
  };

  std::size_t maxVoices_;
  std::atomic<bool> muted_{false};
  std::mutex mutex_;
  std::vector<Voice> queued_;  // guarded by mutex_
  std::vector<Voice> voices_;  // audio thread only
  std::vector<Voice> taken_;   // audio thread only: the queue, swapped out
  struct Loop {
    const sound::Clip* clip = nullptr;
    double step = 1;  // clip samples a frame of output
    friend bool operator==(const Loop&, const Loop&) = default;
  };
  const sound::Clip* loopAsked_ = nullptr;  // game thread's; copied to loopQueued_ under mutex_
  Loop loopQueued_;                         // guarded by mutex_
  Loop loop_;                               // audio thread only, with where it is:
  double loopPosition_ = 0;
};

}  // namespace frontend
