// The host's services in the browser (host/Services.h), each on the page: the log on the
// console, the clock from the page's time, the frame rate the game asks for, the data folder
// (an IDBFS mount that the page loads before start-up), links in a new tab and sound through
// WebAudio. The file system is in PersistingFileSystem.h.
#pragma once

#include <set>
#include <string>

#include "host/FramePlan.h"
#include "host/Services.h"
#include "sound/ClipBank.h"
#include "sound/LoopAsked.h"

namespace web {

// One line on the console per entry (emscripten's stderr: the page's console.warn), with the
// program's name in front, as the desktop writes to standard error.
class ConsoleLog : public host::Log {
 public:
  void write(std::string_view line) override;
};

// The page's clock: each frame is as long as the page's time since the last one, within the
// bounds FrameClock keeps. The frame loop sets the step before it runs the frame.
class PageClock : public host::Clock {
 public:
  void set(double seconds) { next_ = seconds; }
  double nextFrameLength() override { return next_; }

 private:
  double next_ = host::FrameClock::kFirstStep;
};

class StoredRate : public host::FrameRate {
 public:
  void setTarget(int fps) override { fps_ = fps; }
  int target() const override { return fps_; }

 private:
  int fps_ = 60;
};

class PageDataFolder : public host::DataFolder {
 public:
  explicit PageDataFolder(std::string path) : path_(std::move(path)) {}
  std::string path() const override { return path_; }

 private:
  std::string path_;
};

// Hands the address to the page, which opens http and https ones in a new tab, without a
// handle on the game, and refuses and logs anything else (web/js/links.mjs).
class PageLinks : public host::UrlOpener {
 public:
  void open(std::string_view url) override;
};

// The game's clips, synthesised at the page's audio rate the first time each plays and handed
// to the page once; the page plays them through WebAudio, mixing as many as it is asked to.
class PageAudio : public host::AudioSink {
 public:
  explicit PageAudio(host::Log& log);
  void play(std::string_view objectName, std::string_view clip) override;
  // The menu's music: handed over the first time it is to sound, then looped by the page until
  // the host says off.
  void loop(std::string_view objectName, std::string_view clip, bool on) override;
  // Muted, nothing reaches the page's audio and the loop stops; the game's requests are taken
  // as ever. Sound back on, a loop still asked for plays again.
  void setMuted(bool muted);

 private:
  // Hands the clip to the page once; nullptr when there is none to play.
  const sound::Clip* define(std::string_view clip, std::string_view objectName);
  void applyLoop();

  bool muted_ = false;
  sound::LoopAsked loop_;  // the loop the host asked for, and whose it is
  std::string looping_;    // what the page is looping (empty: nothing)
  sound::ClipBank bank_;
  std::set<std::string, std::less<>> defined_;
};

}  // namespace web
