// Every voice starts and ends at silence (attack and release ramps), since a sample that jumps
// from zero is heard as a click of its own.
#include "sound/Voices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sound {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Attack of `attack` seconds, then exponential decay with time constant `decay`, and a short
// linear fade over the last 5 ms before `length` so the tail ends at zero; sample by sample,
// the decay by one multiplication each (the music is a million samples of notes, made as the
// menu opens).
class Envelope {
 public:
  Envelope(int rate, double attack, double decay, double length)
      : attack_(attack), length_(length), step_(std::exp(-1.0 / (decay * rate))) {}
  // The level at `t` seconds into the sound, called for each sample in turn.
  double next(double t) {
    if (t < 0 || t >= length_) return 0;
    const double rise = attack_ > 0 ? std::min(1.0, t / attack_) : 1.0;
    if (t > attack_) fall_ *= step_;
    const double fade = std::min(1.0, (length_ - t) / 0.005);
    return rise * fall_ * fade;
  }

 private:
  double attack_;
  double length_;
  double step_;
  double fall_ = 1;
};

}  // namespace

Track::Track(int sampleRate, double seconds, bool looping)
    : rate(sampleRate),
      s(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.f),
      loops(looping) {}

std::size_t Track::at(double seconds) const {
  const auto i = static_cast<std::size_t>(std::max(0.0, seconds) * rate);
  return loops ? i : std::min(s.size(), i);
}

std::size_t Track::place(std::size_t i) const {
  if (i < s.size()) return i;
  return loops && !s.empty() ? i % s.size() : s.size();
}

void tone(Track& tr, double start, double length, double f0, double f1, double gain, double attack,
          double decay) {
  Envelope level(tr.rate, attack, decay, length);
  // A steady pitch turns its phase by one rotation a sample (the octave and twelfth follow
  // from it); a glide, in the short clips only, works its phase out from the pitch.
  const bool steady = f0 == f1;
  const double turn = kTau * f0 / tr.rate;
  const double turnCos = std::cos(turn);
  const double turnSin = std::sin(turn);
  double c = 1;
  double s = 0;
  double phase = 0;
  const std::size_t from = tr.at(start);
  for (std::size_t i = from; i < tr.at(start + length); ++i) {
    const std::size_t to = tr.place(i);
    if (to >= tr.s.size()) break;
    const double local = tr.t(i) - start;
    double first = 0;
    double second = 0;
    double third = 0;
    if (steady) {
      const double nextCos = c * turnCos - s * turnSin;
      s = s * turnCos + c * turnSin;
      c = nextCos;
      if (((i - from) & 1023) == 1023) {  // rounding would slowly change its amplitude
        const double norm = 1 / std::sqrt(c * c + s * s);
        c *= norm;
        s *= norm;
      }
      first = s;
      second = 2 * s * c;
      third = s * (3 - 4 * s * s);
    } else {
      phase += f0 * std::pow(f1 / f0, local / length) / tr.rate;
      first = std::sin(kTau * phase);
      second = std::sin(2 * kTau * phase);
      third = std::sin(3 * kTau * phase);
    }
    const double wave = (first + 0.25 * second + 0.06 * third) / 1.31;
    tr.s[to] += static_cast<float>(gain * level.next(local) * wave);
  }
}

void noise(Track& tr, double start, double length, double gain, double attack, double decay,
           double c0, double c1) {
  Envelope level(tr.rate, attack, decay, length);
  std::uint32_t state = 0x2545F491u;
  double low = 0;
  for (std::size_t i = tr.at(start); i < tr.at(start + length); ++i) {
    const std::size_t to = tr.place(i);
    if (to >= tr.s.size()) break;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const double white = static_cast<double>(state) / 2147483648.0 - 1.0;
    const double local = tr.t(i) - start;
    const double k = c0 + (c1 - c0) * (local / length);
    low += k * (white - low);
    tr.s[to] += static_cast<float>(gain * level.next(local) * low);
  }
}

}  // namespace sound
