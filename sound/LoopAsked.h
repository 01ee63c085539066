// The loop a front end should sound, as the host asks for it (AudioSink::loop): the last one
// started, until the object that started it stops it. A stop from another object, or of another
// clip, leaves it as it is: the host says start and stop per object, and a new screen's loop
// may start before the old one's stop arrives.
#pragma once

#include <string>
#include <string_view>

namespace sound {

struct LoopAsked {
  std::string clip;  // empty: none
  std::string owner;

  void hear(std::string_view objectName, std::string_view loopClip, bool on) {
    if (on) {
      clip = loopClip;
      owner = objectName;
    } else if (clip == loopClip && owner == objectName) {
      clip.clear();
    }
  }
};

}  // namespace sound
