// The mixer: what is started sounds from the next callback on, clips add up, the sum stays
// within full scale, finished clips leave, and the oldest gives way when too many play; a loop
// goes round and round under the clips, holds its place while muted, and stops when let go.
#include <gtest/gtest.h>

#include <vector>

#include "app/frontend/Mixer.h"

namespace frontend_tests {
namespace {

sound::Clip constant(float value, std::size_t length) {
  return {48000, std::vector<float>(length, value)};
}

TEST(Mixer, PlaysAClipFromTheNextCallbackToItsEnd) {
  frontend::Mixer mixer;
  const sound::Clip clip = constant(0.25f, 300);
  std::vector<float> out(256, 9.f);
  mixer.mix(out.data(), out.size());
  EXPECT_EQ(out, std::vector<float>(256, 0.f)) << "silence before anything plays";
  mixer.start(clip);
  mixer.mix(out.data(), out.size());
  EXPECT_EQ(out, std::vector<float>(256, 0.25f));
  mixer.mix(out.data(), out.size());
  for (std::size_t i = 0; i < 44; ++i) EXPECT_EQ(out[i], 0.25f) << i;
  for (std::size_t i = 44; i < 256; ++i) EXPECT_EQ(out[i], 0.f) << i;
  EXPECT_EQ(mixer.playing(), 0u);
}

TEST(Mixer, ClipsAddUpAndTheSumIsClamped) {
  frontend::Mixer mixer;
  const sound::Clip a = constant(0.3f, 64);
  const sound::Clip b = constant(0.2f, 32);
  const sound::Clip loud = constant(0.9f, 64);
  std::vector<float> out(64);
  mixer.start(a);
  mixer.start(b);
  mixer.mix(out.data(), out.size());
  EXPECT_FLOAT_EQ(out[0], 0.5f);
  EXPECT_FLOAT_EQ(out[31], 0.5f);
  EXPECT_FLOAT_EQ(out[32], 0.3f);
  mixer.start(loud);  // the same clip twice is two voices
  mixer.start(loud);
  mixer.mix(out.data(), out.size());
  EXPECT_FLOAT_EQ(out[0], 1.f);
}

TEST(Mixer, TheOldestVoiceGivesWayBeyondTheLimit) {
  frontend::Mixer mixer(2);
  const sound::Clip first = constant(0.1f, 100);
  const sound::Clip second = constant(0.2f, 100);
  const sound::Clip third = constant(0.4f, 100);
  std::vector<float> out(10);
  mixer.start(first);
  mixer.mix(out.data(), out.size());
  mixer.start(second);
  mixer.start(third);
  mixer.mix(out.data(), out.size());
  EXPECT_EQ(mixer.playing(), 2u);
  EXPECT_FLOAT_EQ(out[0], 0.6f) << "the first clip should have been dropped";
}

TEST(Mixer, MutedNothingSoundsAndWhatPlayedStopsForGood) {
  frontend::Mixer mixer;
  const sound::Clip clip = constant(0.25f, 1000);
  std::vector<float> out(100);
  mixer.start(clip);
  mixer.mix(out.data(), out.size());
  ASSERT_EQ(out[0], 0.25f);
  mixer.start(clip);  // queued before the switch: still never heard
  mixer.setMuted(true);
  mixer.start(clip);
  mixer.mix(out.data(), out.size());
  EXPECT_EQ(out, std::vector<float>(100, 0.f));
  EXPECT_EQ(mixer.playing(), 0u);
  mixer.setMuted(false);
  mixer.mix(out.data(), out.size());
  EXPECT_EQ(out, std::vector<float>(100, 0.f)) << "unmuting brings nothing back";
  mixer.start(clip);
  mixer.mix(out.data(), out.size());
  EXPECT_EQ(out, std::vector<float>(100, 0.25f)) << "clips started after unmuting sound";
}

sound::Clip ramp(std::size_t length) {
  sound::Clip c{48000, std::vector<float>(length)};
  for (std::size_t i = 0; i < length; ++i) c.samples[i] = static_cast<float>(i + 1) / 100.f;
  return c;
}

TEST(Mixer, ALoopGoesRoundUnderTheClipsUntilLetGo) {
  frontend::Mixer mixer;
  const sound::Clip music = ramp(5);
  const sound::Clip clip = constant(0.25f, 3);
  std::vector<float> out(7);
  mixer.setLoop(&music);
  EXPECT_EQ(mixer.loop(), &music);
  mixer.start(clip);
  mixer.mix(out.data(), out.size());
  const std::vector<float> first{0.26f, 0.27f, 0.28f, 0.04f, 0.05f, 0.01f, 0.02f};
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], first[i]) << i;
  mixer.setLoop(&music);  // asked again, as a screen shown again in the same frame does
  mixer.mix(out.data(), 3);
  EXPECT_FLOAT_EQ(out[0], 0.03f) << "the same loop goes on where it was";
  EXPECT_FLOAT_EQ(out[2], 0.05f);
  mixer.setMuted(true);
  mixer.mix(out.data(), 4);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 4), std::vector<float>(4, 0.f));
  mixer.setMuted(false);
  mixer.mix(out.data(), 1);
  EXPECT_FLOAT_EQ(out[0], 0.01f) << "back on, it goes on from where it was silenced";
  mixer.setLoop(nullptr);
  mixer.mix(out.data(), out.size());
  EXPECT_EQ(out, std::vector<float>(7, 0.f));
  mixer.setLoop(&music);
  mixer.mix(out.data(), 1);
  EXPECT_FLOAT_EQ(out[0], 0.01f) << "let go and asked for again, it starts from the top";
}

// A loop made at a third of the output's rate keeps its pitch: three output frames a sample,
// the two between on the line from one sample to the next, the last back towards the first.
TEST(Mixer, ALoopAtALowerRateIsPlayedAtItsPitch) {
  frontend::Mixer mixer;
  sound::Clip music = ramp(2);
  music.sampleRate = 16000;
  mixer.setLoop(&music, 48000);
  std::vector<float> out(7);
  mixer.mix(out.data(), out.size());
  const std::vector<float> expected{0.01f, 0.01f + 0.01f / 3, 0.01f + 0.02f / 3,
                                    0.02f, 0.02f - 0.01f / 3, 0.02f - 0.02f / 3,
                                    0.01f};
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(Mixer, AnEmptyClipIsNotAVoice) {
  frontend::Mixer mixer;
  const sound::Clip empty{48000, {}};
  std::vector<float> out(8);
  mixer.start(empty);
  mixer.mix(out.data(), out.size());
  EXPECT_EQ(mixer.playing(), 0u);
}

}  // namespace
}  // namespace frontend_tests
