// The audio sink: with a device it plays the game's clips; without one the game goes on
// silent after one line; a clip name it does not know is reported once, then ignored.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/frontend/SdlAudio.h"

namespace frontend_tests {
namespace {

// Checks the sink through the lines it logs and the clips it holds, with SDL_AUDIODRIVER picking
// the driver. That variable has to be set before the sink is constructed, because the tests ask
// hasDevice() straight afterwards. capture() hands the sink a callback that appends to the
// fixture's `lines`, so the fixture must outlive the sink; the sinks are locals of the test bodies
// for that reason. TearDown unsets the variable so one test's driver does not reach the next.
class SdlAudioTest : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
  frontend::LogFn capture() {
    return [this](std::string_view line) { lines.emplace_back(line); };
  }
  std::vector<std::string> lines;
};

TEST_F(SdlAudioTest, WithoutADeviceTheGameGoesOnSilentAfterOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  frontend::SdlAudio audio(capture());
  EXPECT_FALSE(audio.hasDevice());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find('\n'), std::string::npos);
  for (int i = 0; i < 5; ++i) audio.play("Boton", "boton");
  EXPECT_EQ(lines.size(), 1u) << "playing without a device is not news";
}

TEST_F(SdlAudioTest, WithoutASoundCardStandardErrorGetsOneLineOnly) {
  // Not the ALSA library's own complaints on top of it.
  struct stat info {};
  if (stat("/dev/snd", &info) == 0) GTEST_SKIP() << "this machine has sound devices";
  unsetenv("SDL_AUDIODRIVER");
  ::testing::internal::CaptureStderr();
  // The inner scope destroys the sink before the capture ends, so output from its closing is
  // checked as well.
  bool device = false;
  {
    frontend::SdlAudio audio;
    device = audio.hasDevice();
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  if (device) {
    EXPECT_EQ(err, "") << "a sound server played";
  } else {
    EXPECT_EQ(err.rfind("juegoquiz: no audio", 0), 0u) << err;
    // The first newline must also be the last character; text without one fails too, since find
    // then gives npos.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "more than one line: " << err;
  }
}

TEST_F(SdlAudioTest, AnUnknownClipIsReportedOnceByName) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  frontend::SdlAudio audio(capture());
  // Drops the no-device line, leaving only what play() reports.
  lines.clear();
  audio.play("Panel", "trompeta");
  audio.play("Panel", "trompeta");
  // Another object asking for the same clip adds no line: six calls give two, and the first still
  // names "Panel".
  audio.play("Otro", "trompeta");
  audio.play("Panel", "tambor");
  audio.play("Panel", "correcto");
  audio.play("Panel", "");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("\"trompeta\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Panel"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("\"tambor\""), std::string::npos) << lines[1];
}

TEST_F(SdlAudioTest, WithADeviceEachClipIsMadeAtTheDeviceRateWhenItFirstPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  frontend::SdlAudio audio(capture());
  if (!audio.hasDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver: " << lines[0];
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(audio.clips().empty()) << "nothing is made before it is needed";
  for (const char* name : {"boton", "premio", "correcto", "incorrecto", "toque", "explosion"}) {
    audio.play("Objeto", name);
    const auto found = audio.clips().find(name);
    ASSERT_NE(found, audio.clips().end()) << name;
    EXPECT_GT(found->second.sampleRate, 0);
    EXPECT_FALSE(found->second.samples.empty()) << name;
  }
  audio.play("Objeto", "boton");  // played again from the one already made
  // Six names were played, and the repeated "boton" adds no seventh entry.
  EXPECT_EQ(audio.clips().size(), 6u);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace frontend_tests
