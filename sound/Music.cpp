#include "sound/Music.h"

#include <algorithm>
#include <array>

#include "sound/Loudness.h"
#include "sound/Voices.h"

namespace sound {

namespace {

constexpr double kBeat = 60.0 / 80;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 4;

// A bar: its root (low), the chord it breaks (four notes, upwards) and two notes of the tune.
struct Bar {
  double root;
  std::array<double, 4> chord;
  std::array<double, 2> tune;
};

// C, A minor, F, G (Hz).
constexpr Bar kBarsOfTheLoop[kBars] = {
    {65.41, {261.63, 329.63, 392.00, 523.25}, {659.26, 783.99}},
    {55.00, {220.00, 261.63, 329.63, 440.00}, {523.25, 659.26}},
    {87.31, {174.61, 220.00, 261.63, 349.23}, {440.00, 523.25}},
    {98.00, {196.00, 246.94, 293.66, 392.00}, {493.88, 587.33}},
};

// Up and back down the chord, in eighths.
constexpr int kPattern[8] = {0, 1, 2, 3, 2, 1, 0, 1};

}  // namespace

Clip synthesiseMusic(int outputRate) {
  Track tr(std::max(1, outputRate / kMusicRateDivisor), kBars * kBar, /*looping=*/true);
  for (int b = 0; b < kBars; ++b) {
    const Bar& bar = kBarsOfTheLoop[b];
    const double at = b * kBar;
    // The root swells in and rings across the bar into the next.
    tone(tr, at, kBar * 1.3, bar.root * 2, bar.root * 2, 0.8, 0.08, 1.6);
    for (int e = 0; e < 8; ++e)
      tone(tr, at + e * kBeat / 2, 0.9, bar.chord[kPattern[e]], bar.chord[kPattern[e]], 0.35, 0.01,
           0.35);
    for (int n = 0; n < 2; ++n)
      tone(tr, at + n * 2 * kBeat, 2 * kBeat * 1.4, bar.tune[n], bar.tune[n], 0.45, 0.06, 0.9);
  }
  scaleToLoudness(tr.s, tr.rate, kMusicLoudnessDb);
  return {tr.rate, std::move(tr.s)};
}

}  // namespace sound
