// ClipBank: the game's clips as a front end plays them: each made the first time it is asked
// for, at the output's rate (the menu's music at a third of it, Music.h), and kept (std::map: a
// clip stays in place while a mixer or the page holds it); a name the game has no clip for plays
// nothing and is reported once, not at every play. The desktop's SDL sink and the browser's
// WebAudio sink both play from one.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "sound/Synth.h"

namespace sound {

class ClipBank {
 public:
  using LogFn = std::function<void(std::string_view line)>;

  ClipBank(int sampleRate, LogFn log) : rate_(sampleRate), log_(std::move(log)) {}

  // The clip `name` that `player` (a scene object's name, for the report) plays: made now when
  // `make` and not made yet; nullptr for an empty name (a silent source), a name the game has
  // no clip for (reported once), or a known clip not made because `make` is false (a sink with
  // no device checks names without making anything).
  const Clip* get(std::string_view name, std::string_view player, bool make = true);

  int sampleRate() const { return rate_; }
  const ClipSet& clips() const { return clips_; }

 private:
  int rate_;
  LogFn log_;
  ClipSet clips_;
  std::set<std::string, std::less<>> reported_;
};

}  // namespace sound
