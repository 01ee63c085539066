// Voices: the oscillators every sound of the game is made of, so that the clips and the menu's
// music are one family: a sine with a soft octave and twelfth above it (a mallet's or a soft
// bell's tone) under an attack and an exponential decay, and filtered noise for the burst.
// Sounds are added into a Track at a start time; a looping track wraps what rings past its end
// round to its start, so that the loop's end meets its start with no jump.
#pragma once

#include <cstddef>
#include <vector>

namespace sound {

struct Track {
  int rate;
  std::vector<float> s;
  bool loops = false;

  Track(int sampleRate, double seconds, bool looping = false);
  double t(std::size_t i) const { return static_cast<double>(i) / rate; }
  std::size_t at(double seconds) const;
  // Where sample i of a sound lands: past the end, round to the start when the track loops,
  // and nowhere (s.size()) when it does not.
  std::size_t place(std::size_t i) const;
};

// A note of pitch gliding exponentially from `f0` to `f1` Hz for `length` seconds: attack
// `attack` s, decay time constant `decay` s, and a fade to zero over its last 5 ms.
void tone(Track& tr, double start, double length, double f0, double f1, double gain, double attack,
          double decay);

// White noise from a fixed seed through a one-pole low-pass whose coefficient goes from `c0` to
// `c1` (0..1), so the burst darkens as it dies, as a real blast does.
void noise(Track& tr, double start, double length, double gain, double attack, double decay,
           double c0, double c1);

}  // namespace sound
