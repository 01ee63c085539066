// The synthesised clips: each exists, sounds (non-zero, clear of full scale), lasts as long as
// its kind of sound should, starts and ends at silence, is as loud as the others, and moves in
// pitch the way it says; and the menu's music, which loops with no seam well under them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "sound/Loudness.h"
#include "sound/Music.h"
#include "sound/Synth.h"
#include "tests/support/CaseName.h"

namespace sound_tests {
namespace {

constexpr int kRate = 48000;

const sound::ClipSet& clips() {
  static const sound::ClipSet set = sound::synthesiseClips(kRate);
  return set;
}

struct ClipCase {
  const char* name;
  double minSeconds;
  double maxSeconds;
};

// Clicks and pops are over before the next tap; a blast is allowed to ring out.
const ClipCase kClips[] = {
    {"boton", 0.02, 0.12},    {"toque", 0.03, 0.15}, {"correcto", 0.2, 0.6},
    {"incorrecto", 0.2, 0.7}, {"premio", 0.3, 0.9},  {"explosion", 0.5, 1.5},
};

class SynthClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(SynthClip, SoundsForItsLengthAndStartsAndEndsSilent) {
  const auto found = clips().find(GetParam().name);
  ASSERT_NE(found, clips().end()) << "no clip " << GetParam().name;
  const sound::Clip& clip = found->second;
  EXPECT_EQ(clip.sampleRate, kRate);
  EXPECT_GE(clip.seconds(), GetParam().minSeconds);
  EXPECT_LE(clip.seconds(), GetParam().maxSeconds);
  float peak = 0;
  double energy = 0;
  for (float s : clip.samples) {
    peak = std::max(peak, std::abs(s));
    energy += static_cast<double>(s) * s;
  }
  EXPECT_GT(peak, 0.1f) << "too quiet to hear";
  EXPECT_LT(peak, 0.9f) << "too close to clipping";
  EXPECT_GT(energy / static_cast<double>(clip.samples.size()), 1e-4);
  EXPECT_LT(std::abs(clip.samples.front()), 0.02f) << "starts with a click";
  // Not just the last sample: the last 2 ms fade out, so that the end is not a step.
  const std::size_t tail = kRate / 500;
  for (std::size_t i = clip.samples.size() - tail; i < clip.samples.size(); ++i)
    ASSERT_LT(std::abs(clip.samples[i]), 0.02f)
        << "ends with a click, " << clip.samples.size() - i << " samples from the end";
}

// Matched levels: no clip is heard more than 2 dB over or under another.
TEST_P(SynthClip, IsAsLoudAsTheOthers) {
  const auto level = [](const char* name) {
    const sound::Clip& c = clips().find(name)->second;
    return sound::loudnessDb(c.samples, c.sampleRate);
  };
  double quietest = level(kClips[0].name);
  double loudest = quietest;
  for (const ClipCase& c : kClips) {
    quietest = std::min(quietest, level(c.name));
    loudest = std::max(loudest, level(c.name));
  }
  const double mine = level(GetParam().name);
  EXPECT_LE(mine - quietest, 2.0) << "louder than the quietest clip";
  EXPECT_LE(loudest - mine, 2.0) << "quieter than the loudest clip";
}

TEST_P(SynthClip, LastsTheSameTimeAtAnyRate) {
  const sound::Clip a = *sound::synthesiseClip(GetParam().name, 22050);
  const sound::Clip& b = clips().find(GetParam().name)->second;
  EXPECT_EQ(a.sampleRate, 22050);
  EXPECT_NEAR(a.seconds(), b.seconds(), 1.0 / 22050);
}

INSTANTIATE_TEST_SUITE_P(Sound, SynthClip, ::testing::ValuesIn(kClips),
                         testing_support::caseName<ClipCase>);

// Zero crossings per second of a stretch: twice the pitch of a plain tone.
double crossingRate(std::span<const float> s) {
  int n = 0;
  for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n * static_cast<double>(kRate) / static_cast<double>(s.size());
}

std::span<const float> stretch(const char* name, double from, double to) {
  const auto& s = clips().find(name)->second.samples;
  return std::span<const float>(s).subspan(static_cast<std::size_t>(from * kRate),
                                           static_cast<std::size_t>((to - from) * kRate));
}

// Bright "yes" and gentle "no": the right answer climbs, the wrong one falls and stays low (no
// note of it above the A above middle C), and neither is a buzz: a tone crosses zero twice a
// period, a square's harmonics or noise far more often.
TEST(Synth, RightAnswerRisesAndWrongAnswerFallsSoftly) {
  EXPECT_GT(crossingRate(stretch("correcto", 0.3, 0.4)),
            1.3 * crossingRate(stretch("correcto", 0.01, 0.07)));
  const double first = crossingRate(stretch("incorrecto", 0.02, 0.12));
  const double last = crossingRate(stretch("incorrecto", 0.2, 0.3));
  EXPECT_LT(last, 0.8 * first);
  EXPECT_LT(first, 2 * 440.0) << "not low";
  EXPECT_LT(sound::loudnessDb(stretch("incorrecto", 0.0, 0.38), kRate),
            sound::loudnessDb(stretch("correcto", 0.0, 0.45), kRate) + 0.5)
      << "the wrong answer is no louder than the right one";
}

TEST(Synth, TheExplosionIsNoiseAndTheClickIsNot) {
  // A noise burst crosses zero far more often than any of the tones.
  EXPECT_GT(crossingRate(stretch("explosion", 0.0, 0.1)), 3000);
  EXPECT_LT(crossingRate(stretch("correcto", 0.02, 0.1)), 2000);
}

// The measure the clips are matched by: a full-scale sine is -3 dB, silence around a sound does
// not make it quieter, and half the amplitude is 6 dB less.
TEST(Loudness, IsTheRmsOfTheLoudestMoment) {
  std::vector<float> s(kRate, 0.f);
  for (std::size_t i = kRate / 4; i < kRate / 2; ++i)
    s[i] =
        static_cast<float>(std::sin(2 * 3.14159265358979 * 440.0 * static_cast<double>(i) / kRate));
  EXPECT_NEAR(sound::loudnessDb(s, kRate), -3.01, 0.05);
  EXPECT_NEAR(sound::peakDb(s), 0, 0.01);
  for (float& v : s) v *= 0.5f;
  EXPECT_NEAR(sound::loudnessDb(s, kRate), -9.03, 0.05);
  sound::scaleToLoudness(s, kRate, -20);
  EXPECT_NEAR(sound::loudnessDb(s, kRate), -20, 0.01);
}

// The menu's loop: a few bars long, played round and round with no click where its end meets its
// start (the step there no bigger than the music's own steps), and well under the clips.
TEST(Music, LoopsWithNoSeamWellUnderTheClips) {
  const sound::Clip& music = clips().find(sound::kMenuMusic)->second;
  EXPECT_EQ(music.sampleRate, kRate / sound::kMusicRateDivisor);
  EXPECT_GE(music.seconds(), 8.0);
  EXPECT_LE(music.seconds(), 16.0);
  const auto& s = music.samples;
  std::vector<float> steps;
  steps.reserve(s.size());
  for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
  std::sort(steps.begin(), steps.end());
  const float usual = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::abs(s.front() - s.back()), usual) << "the loop clicks where it starts again";
  EXPECT_GT(std::abs(s.front()), 1e-4f) << "what rings past the end goes on at the start";
  const double clip = sound::loudnessDb(clips().find("correcto")->second.samples, kRate);
  EXPECT_LT(sound::loudnessDb(s, music.sampleRate), clip - 12)
      << "the music is not well under the clips";
  EXPECT_LT(sound::peakDb(s), -12);
  EXPECT_GT(sound::loudnessDb(s, music.sampleRate), clip - 30) << "too quiet to hear";
  // Heard all through: no second of it is silent.
  const auto second = static_cast<std::size_t>(music.sampleRate);
  for (std::size_t from = 0; from + second <= s.size(); from += second)
    EXPECT_GT(sound::loudnessDb(std::span(s).subspan(from, second), music.sampleRate), clip - 36)
        << "silent at " << from / second << " s";
}

TEST(Synth, TheSameRateGivesTheSameSamples) {
  const sound::ClipSet again = sound::synthesiseClips(kRate);
  for (const auto& [name, clip] : clips()) EXPECT_EQ(again.at(name).samples, clip.samples) << name;
}

}  // namespace
}  // namespace sound_tests
