// Voice mixing. The sum is clamped, not compressed: clips are made quiet enough that a few at
// once stay clean, and a clamp costs nothing when nothing overloads.
#include "app/frontend/Mixer.h"

#include <algorithm>

namespace frontend {

void Mixer::start(const sound::Clip& clip) {
  if (clip.samples.empty() || muted()) return;
  std::lock_guard lock(mutex_);
  queued_.push_back({&clip, 0});
}

void Mixer::setLoop(const sound::Clip* clip, int outputRate) {
  if (clip && clip->samples.empty()) clip = nullptr;
  loopAsked_ = clip;
  Loop loop{clip, 1};
  if (clip && outputRate > 0 && clip->sampleRate > 0)
    loop.step = static_cast<double>(clip->sampleRate) / outputRate;
  std::lock_guard lock(mutex_);
  loopQueued_ = loop;
}

void Mixer::mix(float* out, std::size_t frames) {
  {
    std::lock_guard lock(mutex_);
    taken_.swap(queued_);
    if (!(loop_ == loopQueued_)) {
      loop_ = loopQueued_;
      loopPosition_ = 0;
    }
  }
  if (!muted()) voices_.insert(voices_.end(), taken_.begin(), taken_.end());
  taken_.clear();
  if (muted()) voices_.clear();
  if (voices_.size() > maxVoices_)
    voices_.erase(voices_.begin(), voices_.end() - static_cast<std::ptrdiff_t>(maxVoices_));

  std::fill(out, out + frames, 0.f);
  // Muted, the loop holds its place and goes on from there when the sound comes back.
  // Between the loop's samples, a straight line from one to the next (the last to the first).
  if (loop_.clip && !muted()) {
    const auto& s = loop_.clip->samples;
    const auto n = static_cast<double>(s.size());
    for (std::size_t i = 0; i < frames; ++i) {
      const auto at = static_cast<std::size_t>(loopPosition_);
      const auto part = static_cast<float>(loopPosition_ - static_cast<double>(at));
      const float next = s[at + 1 < s.size() ? at + 1 : 0];
      out[i] += s[at] + part * (next - s[at]);
      loopPosition_ += loop_.step;
      if (loopPosition_ >= n) loopPosition_ -= n;
    }
  }
  for (Voice& v : voices_) {
    const auto& s = v.clip->samples;
    const std::size_t n = std::min(frames, s.size() - v.position);
    for (std::size_t i = 0; i < n; ++i) out[i] += s[v.position + i];
    v.position += n;
  }
  for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.f, 1.f);
  std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
}

}  // namespace frontend
