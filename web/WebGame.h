// The game in the browser: the host with the game's classes and the embedded scene, on the
// page's services, drawn through draw/ onto the page's canvas inside the screen's safe area;
// taps, keys and the phone's back from the page; frames only when something changes
// (FramePlan.h). It is the scene's front end (input/FrontEndLink.h): the sound switch, the
// save's export and import (with the player's yes before anything is replaced, and through the
// save component's own checks) and the new version's start are requests of the scene's own
// controls, and what the page has to tell the player (a notice, the storage refused) goes back
// to the scene as values, which it draws where no control is.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/platform/files/PosixFileSystem.h"
#include "draw/Painter.h"
#include "draw/ShownWatch.h"
#include "host/FramePlan.h"
#include "host/Host.h"
#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "input/Taps.h"
#include "web/PageCanvas.h"
#include "web/PageServices.h"
#include "web/PersistingFileSystem.h"

namespace web {

class WebGame : private host::FrontEnd {
 public:
  // Checks the scene and reads the fonts; throws (a SceneError, a runtime_error) when either
  // cannot be used, before anything runs.
  // `muted`: the sound starts off (the player's choice, kept by the page).
  WebGame(std::string dataFolder, std::string fontFolder, bool muted = false);
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // The canvas's backing store, in pixels, and the part of it the system keeps (the notch).
  void resize(int width, int height);
  void setInsets(draw::Insets insets);
  // One frame at page time `nowMs`; the wish for the next one (FramePlan.h).
  double frame(double nowMs);
  void redraw();
  // A pointer event in backing-store pixels: WebPointer kinds.
  void pointer(int kind, std::int64_t id, float x, float y);
  // A DOM key name and modifier bits; true when it is one of the game's keys (or M, the sound
  // switch).
  bool key(std::string_view name, int modifiers);
  // The phone's back: what Escape does, when there is anything to go back from (a panel, a
  // screen other than the menu); false, and nothing done, on the menu: the page may leave.
  bool back();
  // A file the player chose: offered (the scene asks the player, saying what it holds and
  // what it would replace; the yes replaces datos.dat and restarts the game on it) or refused
  // with the reason in `why`, the game and its save as they were.
  bool import(std::span<const std::uint8_t> bytes, std::string& why);
  // A value the page gives the scene (input/FrontEndLink.h: a notice, the storage refused, a
  // new version); empty unsets it. Kept across the game's restarts.
  void setValue(std::string_view name, std::string text);
  std::string value(std::string_view name) const { return host_->value(name); }
  // The objects the last frame drew, each once, in drawing order, one a line: what the player
  // sees (the browser tests' view of it).
  std::string drawn() const;
  // The game afresh on whatever datos.dat now holds, as after an import's yes: process-wide
  // state back to its start, a new host, the first scene load; the values given are kept. The
  // browser tests start each case of a screen from here rather than from a reload.
  void restart();

  const std::string& savePath() const { return savePath_; }

 private:
  // A new process, as the driver's restart: process-wide state back to its start values, a
  // new host, the first scene load.
  void start();
  void switchSound();
  // host::FrontEnd: the scene's controls asking.
  void request(std::string_view name) override;
  void confirmImport();
  // Whether the output's safe area suits the scene's wide arrangement.
  bool wide() const;
  // The frame's wish, sooner when a notice is due to go: a notice lasts kNoticeMs.
  double noticeTimed(double nowMs, double wish);

  ConsoleLog log_;
  PageClock clock_;
  StoredRate rate_;
  PageDataFolder folder_;
  PageLinks links_;
  PageAudio audio_;
  platform::PosixFileSystem posix_;
  PersistingFileSystem files_;
  host::Services services_;
  host::Registry registry_;
  host::SceneDoc scene_;
  std::string savePath_;
  std::unique_ptr<host::Host> host_;

  draw::Painter painter_;
  PageCanvas canvas_;
  draw::ShownWatch shown_;
  host::FrameClock frameClock_;
  input::TapTracker taps_;
  bool muted_ = false;
  std::map<std::string, std::string, std::less<>> values_;  // given to every new host
  std::optional<std::vector<std::uint8_t>> offered_;        // an import waiting for a yes
  bool restartPending_ = false;                             // the yes came: restart on it
  std::optional<double> noticeSince_;                       // page time the notice showed
  host::DrawList list_;
  int width_ = 0;
  int height_ = 0;
  draw::Insets insets_;
};

}  // namespace web
