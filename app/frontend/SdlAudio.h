// SdlAudio: the front end's host::AudioSink. It opens the default audio device, makes the
// game's clips at the device's rate and plays each clip the game asks for by name, mixed in
// SDL's audio callback. Without a device the game goes on silent, with one line in the log.
// A clip name it does not know plays nothing and is reported once, not on every play.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "app/frontend/Log.h"
#include "app/frontend/Mixer.h"
#include "host/Elements.h"
#include "sound/ClipBank.h"
#include "sound/LoopAsked.h"

namespace frontend {

class SdlAudio final : public host::AudioSink {
 public:
  explicit SdlAudio(LogFn log = logToStderr);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void play(std::string_view objectName, std::string_view clip) override;
  // The menu's music: made the first time it is to sound (not while muted, nor without a
  // device), then looped by the mixer until the host says off.
  void loop(std::string_view objectName, std::string_view clip, bool on) override;

  // Muted, no clip reaches the device and the loop is silent; the game's requests are taken as
  // ever (and a name it does not know is still reported). Sound back on, a loop still asked
  // for sounds again.
  void setMuted(bool muted);
  bool muted() const { return mixer_.muted(); }
  // The name of the clip looping now, as the device hears it: empty while muted or none.
  std::string_view looping() const;
  // Makes a loop asked for and not made yet. The window calls it after each frame, so that the
  // music (a few milliseconds of synthesis) never holds up the first picture of the menu.
  void catchUp();

  bool hasDevice() const { return device_ != 0; }
  const sound::ClipSet& clips() const { return bank_->clips(); }

 private:
  static void callback(void* self, Uint8* stream, int bytes);

  LogFn log_;
  SDL_AudioDeviceID device_ = 0;
  bool started_ = false;                 // the audio subsystem is ours to stop
  std::optional<sound::ClipBank> bank_;  // at the device's rate, known once it is open
  Mixer mixer_;
  sound::LoopAsked loop_;    // the loop the host asked for, and whose it is
  bool loopToMake_ = false;  // asked for while the sound is on, and not made yet

  void applyLoop();
};

}  // namespace frontend
