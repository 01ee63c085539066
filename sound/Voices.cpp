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

double envelope(double t, double attack, double decay, double length) {
  if (t < 0 || t >= length) return 0;
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  const double fall = std::exp(-std::max(0.0, t - attack) / decay);
  const double fade = std::min(1.0, (length - t) / 0.005);
  return rise * fall * fade;
}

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
  double phase = 0;
  for (std::size_t i = tr.at(start); i < tr.at(start + length); ++i) {
    const std::size_t to = tr.place(i);
    if (to >= tr.s.size()) break;
    const double local = tr.t(i) - start;
    const double f = f0 * std::pow(f1 / f0, local / length);
    phase += f / tr.rate;
    const double wave = (std::sin(kTau * phase) + 0.25 * std::sin(2 * kTau * phase) +
                         0.06 * std::sin(3 * kTau * phase)) /
                        1.31;
    tr.s[to] += static_cast<float>(gain * envelope(local, attack, decay, length) * wave);
  }
}

void noise(Track& tr, double start, double length, double gain, double attack, double decay,
           double c0, double c1) {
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
    tr.s[to] += static_cast<float>(gain * envelope(local, attack, decay, length) * low);
  }
}

}  // namespace sound
