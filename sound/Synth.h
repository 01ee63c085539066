// Synth: the game's sound clips, made in code from the voices of Voices.h, so the program
// ships no audio files. Each clip is mono float samples in [-1, 1] at the device's rate, made
// once when first played (ClipBank): a few hundred milliseconds of samples each, under a
// megabyte for the six; the music is 12 s at a third of the rate (0.8 MB for 48 kHz, Music.h),
// made only when the menu plays it. A clip's own sampleRate says the rate it is made at.
//
//   boton       a soft click                 correcto    C E G, rising
//   premio      a bright arpeggio            incorrecto  G down to C, low and soft
//   toque       a short pop                  explosion   a burst of noise dying away
//   musica      the menu's loop (Music.h), played round and round while the menu shows
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

struct Clip {
  int sampleRate = 0;
  std::vector<float> samples;

  double seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0;
  }
};

using ClipSet = std::map<std::string, Clip, std::less<>>;

// Every clip of the game, at `sampleRate`. The same rate always gives the same samples.
ClipSet synthesiseClips(int sampleRate);
// One clip by name; nothing for a name the game has no clip for.
std::optional<Clip> synthesiseClip(std::string_view name, int sampleRate);
// Whether the game has a clip of that name (nothing is made).
bool isClip(std::string_view name);

}  // namespace sound
