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

void PageAudio::play(std::string_view objectName, std::string_view clip) {
  const sound::Clip* found = bank_.get(clip, objectName, !muted_);
  if (!found || muted_) return;
  const std::string name(clip);
  if (defined_.insert(name).second)
    jq_web_clip_define(name.c_str(), found->samples.data(), static_cast<int>(found->samples.size()),
                       found->sampleRate);
  jq_web_clip_play(name.c_str());
}

}  // namespace web
