// SdlAudio: the front end's host::AudioSink. It opens the default audio device, makes the
// game's clips at the device's rate and plays each clip the game asks for by name, mixed in
// SDL's audio callback. Without a device the game goes on silent, with one line in the log.
// A clip name it does not know plays nothing and is reported once, not on every play.
#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <string_view>

#include "app/frontend/Log.h"
#include "app/frontend/Mixer.h"
#include "app/frontend/Synth.h"
#include "host/Elements.h"

namespace frontend {

class SdlAudio final : public host::AudioSink {
 public:
  explicit SdlAudio(LogFn log = logToStderr);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(std::string_view objectName, std::string_view clip) override;

  bool hasDevice() const { return device_ != 0; }
  const ClipSet& clips() const { return clips_; }

 private:
  static void callback(void* self, Uint8* stream, int bytes);

  LogFn log_;
  SDL_AudioDeviceID device_ = 0;
  bool started_ = false;  // the audio subsystem is ours to stop
  ClipSet clips_;         // made on first play; std::map keeps each clip in place for the mixer
  int rate_ = 0;
  Mixer mixer_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace frontend
