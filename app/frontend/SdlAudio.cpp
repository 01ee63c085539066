// The audio device: float mono at 48 kHz where the device allows, whatever rate it gives us
// otherwise (the clips are made at that rate, so SDL need not resample them).
#include "app/frontend/SdlAudio.h"

#include <sys/stat.h>
#include <cstdlib>
#include <string_view>

namespace frontend {

namespace {

constexpr int kRate = 48000;

// SDL's audio drivers that can reach a speaker here, in SDL's order. Without a sound card,
// trying ALSA (or sndio, which plays through ALSA on Linux) gets alsa-lib to print a
// screenful of its own errors before SDL gives up, which would bury the one line that says
// the game plays silent; the "disk" and "dummy" drivers make no sound at all. Sound servers
// (PulseAudio, PipeWire) are always tried: they may play where this machine has no card. All of
// them are still used when asked for by name (SDL_AUDIODRIVER, as the tests do).
std::string speakerDrivers() {
  struct stat info {};
  const bool soundDevices = stat("/dev/snd", &info) == 0;
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string_view name = SDL_GetAudioDriver(i);
    const bool needsCard = name == "alsa" || name == "sndio";
    if (name == "disk" || name == "dummy" || (needsCard && !soundDevices)) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

}  // namespace

SdlAudio::SdlAudio(LogFn log) : log_(std::move(log)) {
  int rate = kRate;
#if defined(__linux__) && !defined(__ANDROID__)
  const char* asked = std::getenv("SDL_AUDIODRIVER");
  if (!asked || !*asked) SDL_SetHint(SDL_HINT_AUDIODRIVER, speakerDrivers().c_str());
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_(std::string("no audio (SDL: ") + SDL_GetError() + "); the game plays silent");
  } else {
    started_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 11 ms: a tap's sound follows the tap
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0)
      log_(std::string("no audio device (SDL: ") + SDL_GetError() + "); the game plays silent");
    else
      rate = have.freq;
  }
  bank_.emplace(rate, log_);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  // Closing waits for a running callback, so the mixer and clips are no longer read after it.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::play(std::string_view objectName, std::string_view clip) {
  // Without a device nothing is made, but a name the game does not know is still reported.
  if (const sound::Clip* found = bank_->get(clip, objectName, device_ != 0 && !muted()))
    mixer_.start(*found);
}

void SdlAudio::loop(std::string_view objectName, std::string_view clip, bool on) {
  loop_.hear(objectName, clip, on);
  applyLoop();
}

void SdlAudio::setMuted(bool muted) {
  mixer_.setMuted(muted);
  applyLoop();
}

void SdlAudio::applyLoop() {
  // A loop is checked by name here (and reported if unknown) but made only at catchUp, and
  // not while muted; one made already stays with the mixer, silent while muted, and goes on
  // where it was.
  const sound::Clip* clip =
      loop_.clip.empty() ? nullptr : bank_->get(loop_.clip, loop_.owner, false);
  loopToMake_ =
      !clip && !loop_.clip.empty() && sound::isClip(loop_.clip) && device_ != 0 && !muted();
  mixer_.setLoop(clip, bank_->sampleRate());
}

void SdlAudio::catchUp() {
  if (!loopToMake_) return;
  loopToMake_ = false;
  mixer_.setLoop(bank_->get(loop_.clip, loop_.owner), bank_->sampleRate());
}

std::string_view SdlAudio::looping() const {
  return mixer_.loop() && !muted() ? std::string_view(loop_.clip) : std::string_view();
}

void SdlAudio::callback(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  audio->mixer_.mix(reinterpret_cast<float*>(stream),
                    static_cast<std::size_t>(bytes) / sizeof(float));
}

}  // namespace frontend
