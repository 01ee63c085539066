// The mixer: what is started sounds from the next callback on, clips add up, the sum stays
// within full scale, finished clips leave, and the oldest gives way when too many play.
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
