#include "input/MuteControl.h"

#include "host/Host.h"

namespace input {

namespace {

bool isMuteButton(const host::SceneObject* object) {
  return object != nullptr && object->name() == kMuteButton;
}

}  // namespace

bool MuteControl::tap(const host::Host& game, host::Vec2 point) {
  if (!isMuteButton(game.tapReceiver(point))) return false;
  toggle();
  return true;
}

bool MuteControl::key(const host::Host& game, host::Key key) {
  if (key != host::Key::Enter && key != host::Key::Space) return false;
  if (!isMuteButton(game.focused())) return false;
  toggle();
  return true;
}

void MuteControl::show(host::Host& game) {
  if (shown_ && shownMuted_ == muted_ && shownLoad_ == game.loadsDone() && shownHost_ == &game)
    return;
  if (host::SceneObject* on = game.find(kSoundOnIcon)) on->setShown(!muted_);
  if (host::SceneObject* off = game.find(kSoundOffIcon)) off->setShown(muted_);
  shown_ = true;
  shownMuted_ = muted_;
  shownLoad_ = game.loadsDone();
  shownHost_ = &game;
}

}  // namespace input
