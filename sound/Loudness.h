// Loudness: how loud a sound is heard, as the clips are matched by it: the RMS of its loudest
// 50 ms (a short sound is heard by its loudest moment, not by its average over silence), in
// dB of full scale (a full-scale sine is -3 dB).
#pragma once

#include <span>

namespace sound {

double loudnessDb(std::span<const float> samples, int sampleRate);
double peakDb(std::span<const float> samples);
// Scales `samples` so that loudnessDb is `targetDb`.
void scaleToLoudness(std::span<float> samples, int sampleRate, double targetDb);

}  // namespace sound
