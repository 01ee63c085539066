// The recording services of the headless driver stay small however long a run lasts.
#include <gtest/gtest.h>

#include <string>

#include "host/RecordingServices.h"

namespace {

TEST(RecordingAudio, CountsEverySoundAndKeepsOnlyTheRecentOnes) {
  host::RecordingAudio audio;
  constexpr int kSounds = 100'000;  // a long minigame session: a sound per tap
  for (int i = 0; i < kSounds; ++i) audio.play("Sonido" + std::to_string(i), "toque");
  EXPECT_EQ(audio.total, kSounds);
  ASSERT_EQ(audio.played.size(), host::RecordingAudio::kKept);
  EXPECT_EQ(audio.played.back().object, "Sonido" + std::to_string(kSounds - 1));
  EXPECT_EQ(audio.played.front().object,
            "Sonido" + std::to_string(kSounds - static_cast<int>(host::RecordingAudio::kKept)));
  EXPECT_EQ(audio.played.front().clip, "toque");
}

}  // namespace

namespace {

TEST(RecordingLog, KeepsTheNewestLinesAndCountsTheRest) {
  host::RecordingLog log;
  constexpr std::size_t kLines = 3 * host::RecordingLog::kKept + 17;  // a game failing per frame
  for (std::size_t i = 0; i < kLines; ++i) log.write("line " + std::to_string(i));
  ASSERT_LE(log.lines.size(), host::RecordingLog::kKept);
  EXPECT_EQ(log.dropped + log.lines.size(), kLines);
  EXPECT_EQ(log.lines.back(), "line " + std::to_string(kLines - 1));
  EXPECT_EQ(log.lines.front(), "line " + std::to_string(log.dropped));
}

}  // namespace
