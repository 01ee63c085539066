#include "sound/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace sound {

double loudnessDb(std::span<const float> samples, int sampleRate) {
  const std::size_t window = std::min(samples.size(), static_cast<std::size_t>(sampleRate / 20));
  if (window == 0) return -std::numeric_limits<double>::infinity();
  // A running sum over the window, moved one sample at a time.
  double energy = 0;
  for (std::size_t i = 0; i < window; ++i) energy += static_cast<double>(samples[i]) * samples[i];
  double loudest = energy;
  for (std::size_t i = window; i < samples.size(); ++i) {
    energy += static_cast<double>(samples[i]) * samples[i] -
              static_cast<double>(samples[i - window]) * samples[i - window];
    loudest = std::max(loudest, energy);
  }
  return 10 * std::log10(std::max(loudest, 1e-30) / static_cast<double>(window));
}

double peakDb(std::span<const float> samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return 20 * std::log10(std::max(peak, 1e-15f));
}

void scaleToLoudness(std::span<float> samples, int sampleRate, double targetDb) {
  const double now = loudnessDb(samples, sampleRate);
  if (!std::isfinite(now)) return;
  const auto gain = static_cast<float>(std::pow(10.0, (targetDb - now) / 20));
  for (float& s : samples) s *= gain;
}

}  // namespace sound
