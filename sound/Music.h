// Music: the menu's quiet loop, made in code like the clips and of the same voices, in the same
// key: four bars of C, A minor, F and G at 80 beats a minute (12 s), a low root under each bar,
// the chord broken in eighths above it and a slow tune on top. What rings past the last bar is
// wrapped round to the first, so the loop plays on with no seam. Well below the clips' level:
// a tap is always heard over it.
#pragma once

#include <string_view>

#include "sound/Synth.h"

namespace sound {

// The clip name the scene gives the menu's music.
inline constexpr std::string_view kMenuMusic = "musica";
// Its loudness (dB of full scale, as loudnessDb measures): 18 dB under the clips'.
inline constexpr double kMusicLoudnessDb = -36;
// The music is made at a third of the output's rate (16 kHz for 48 kHz), which holds every
// partial of its notes (the highest under 2 kHz), and a front end plays it back at its own
// rate: 0.8 MB of samples instead of 2.3 MB.
inline constexpr int kMusicRateDivisor = 3;

// The loop, for an output at `outputRate`: its own rate is outputRate / kMusicRateDivisor.
Clip synthesiseMusic(int outputRate);

}  // namespace sound
