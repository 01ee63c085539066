// The synthesised clips: each exists, sounds (non-zero, within full scale), lasts as long as
// its kind of sound should, starts and ends at silence, and moves in pitch the way it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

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
  EXPECT_LE(peak, 1.f);
  EXPECT_GT(energy / static_cast<double>(clip.samples.size()), 1e-4);
  EXPECT_LT(std::abs(clip.samples.front()), 0.02f) << "starts with a click";
  EXPECT_LT(std::abs(clip.samples.back()), 0.02f) << "ends with a click";
}

TEST_P(SynthClip, LastsTheSameTimeAtAnyRate) {
  const sound::ClipSet low = sound::synthesiseClips(22050);
  const sound::Clip& a = low.find(GetParam().name)->second;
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

TEST(Synth, RightAnswerRisesAndWrongAnswerFalls) {
  EXPECT_GT(crossingRate(stretch("correcto", 0.2, 0.3)),
            1.2 * crossingRate(stretch("correcto", 0.02, 0.1)));
  EXPECT_LT(crossingRate(stretch("incorrecto", 0.3, 0.4)),
            0.8 * crossingRate(stretch("incorrecto", 0.02, 0.12)));
}

TEST(Synth, TheExplosionIsNoiseAndTheClickIsNot) {
  // A noise burst crosses zero far more often than any of the tones.
  EXPECT_GT(crossingRate(stretch("explosion", 0.0, 0.1)), 3000);
  EXPECT_LT(crossingRate(stretch("correcto", 0.02, 0.1)), 2000);
}

TEST(Synth, TheSameRateGivesTheSameSamples) {
  const sound::ClipSet again = sound::synthesiseClips(kRate);
  for (const auto& [name, clip] : clips()) EXPECT_EQ(again.at(name).samples, clip.samples) << name;
}

}  // namespace
}  // namespace sound_tests
