// The game in the browser: the host with the game's classes and the embedded scene, on the
// page's services, drawn through draw/ onto the page's canvas; taps and keys from the page;
// frames only when something changes (FramePlan.h); the player's save imported through the
// save component's own checks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/platform/PosixFileSystem.h"
#include "draw/FramePlan.h"
#include "draw/Painter.h"
#include "draw/ShownWatch.h"
#include "host/Host.h"
#include "host/Registry.h"
#include "host/SceneDoc.h"
#include "input/MuteControl.h"
#include "input/Taps.h"
#include "web/PageCanvas.h"
#include "web/PageServices.h"
#include "web/PersistingFileSystem.h"

namespace web {

class WebGame {
 public:
  // Checks the scene and reads the fonts; throws (a SceneError, a runtime_error) when either
  // cannot be used, before anything runs.
  // `muted`: the sound starts off (the player's choice, kept by the page).
  WebGame(std::string dataFolder, std::string fontFolder, bool muted = false);
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // The canvas's backing store, in pixels.
  void resize(int width, int height);
  // One frame at page time `nowMs`; the wish for the next one (FramePlan.h).
  double frame(double nowMs);
  void redraw();
  // A pointer event in backing-store pixels: WebPointer kinds.
  void pointer(int kind, std::int64_t id, float x, float y);
  // A DOM key name and modifier bits; true when it is one of the game's keys (or M, the sound
  // switch).
  bool key(std::string_view name, int modifiers);
  // A file the player chose: taken (datos.dat replaced, the game restarted on it) or refused
  // with the reason in `why`, the game and its save as they were.
  bool import(std::span<const std::uint8_t> bytes, std::string& why);

  const std::string& savePath() const { return savePath_; }

 private:
  // A new process, as the driver's restart: process-wide state back to its start values, a
  // new host, the first scene load.
  void start();
  void switchSound();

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
  draw::FrameClock frameClock_;
  input::TapTracker taps_;
  input::MuteControl mute_;
  host::DrawList list_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace web
