#include "web/PageServices.h"

#include <cstdio>

#include "web/Bridge.h"

namespace web {

void ConsoleLog::write(std::string_view line) {
  std::fprintf(stderr, "juegoquiz: %.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stderr);
}

void PageLinks::open(std::string_view url) {
  const std::string text(url);
  jq_web_open_url(text.c_str());
}

PageAudio::PageAudio(host::Log& log)
    : bank_(jq_web_audio_sample_rate(), [&log](std::string_view line) { log.write(line); }) {}

const sound::Clip* PageAudio::define(std::string_view clip, std::string_view objectName) {
  const sound::Clip* found = bank_.get(clip, objectName, !muted_);
  if (!found || muted_) return nullptr;
  const std::string name(clip);
  if (defined_.insert(name).second)
    jq_web_clip_define(name.c_str(), found->samples.data(), static_cast<int>(found->samples.size()),
                       found->sampleRate);
  return found;
}

void PageAudio::play(std::string_view objectName, std::string_view clip) {
  if (define(clip, objectName)) jq_web_clip_play(std::string(clip).c_str());
}

void PageAudio::loop(std::string_view objectName, std::string_view clip, bool on) {
  loop_.hear(objectName, clip, on);
  applyLoop();
}

void PageAudio::setMuted(bool muted) {
  muted_ = muted;
  applyLoop();
}

void PageAudio::applyLoop() {
  // The page's loop follows what is asked: started once, stopped once.
  const bool sounds = !loop_.clip.empty() && define(loop_.clip, loop_.owner) != nullptr;
  const std::string wanted = sounds ? loop_.clip : std::string();
  if (wanted == looping_) return;
  looping_ = wanted;
  jq_web_clip_loop(sounds ? looping_.c_str() : nullptr);
}

}  // namespace web
