// MuteControl: the game's sound switch as both front ends offer it. The player turns sound off
// and on with the M key or with the menu's mute button, an object named `BotonSonido`; its two
// pictures `IconoSonido` and `IconoSilencio` show the state, one at a time. A scene without
// them (a custom scene, an older one) has only the key, and nothing is shown or logged.
//
// The button is the front end's, not a component's: a tap is resolved before it reaches the
// host, by the same hit-test the host's input phase uses (Host::tapReceiver), and Enter or Space
// on the focused button likewise (Host::focused). The tap or key still goes on to the host, so
// whatever bindings the scene gives the button (its click sound) run as they do for any button,
// and the game's own state, its dumps and its sound requests never depend on the switch. Muting
// is the front end's sink's business: no sound reaches the device, the requests are unchanged.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/Geometry.h"
#include "host/Input.h"

namespace host {
class Host;
}

namespace input {

inline constexpr std::string_view kMuteButton = "BotonSonido";
inline constexpr std::string_view kSoundOnIcon = "IconoSonido";
inline constexpr std::string_view kSoundOffIcon = "IconoSilencio";

class MuteControl {
 public:
  explicit MuteControl(bool muted = false) : muted_(muted) {}

  bool muted() const { return muted_; }
  void set(bool muted) { muted_ = muted; }
  void toggle() { muted_ = !muted_; }

  // A tap at `point` (canvas units) that reaches the mute button toggles; true then.
  bool tap(const host::Host& game, host::Vec2 point);
  // Enter or Space while the mute button has the keyboard focus toggles; true then.
  bool key(const host::Host& game, host::Key key);

  // Shows the icon that matches the state and hides the other. Cheap when nothing changed
  // since the last call (no toggle, no scene load), so a front end calls it every frame: a
  // scene load builds both icons again as the scene data has them.
  void show(host::Host& game);

 private:
  bool muted_;
  bool shown_ = false;
  bool shownMuted_ = false;
  int shownLoad_ = -1;  // Host::loadsDone() when the icons were last set
  const void* shownHost_ = nullptr;
};

}  // namespace input
