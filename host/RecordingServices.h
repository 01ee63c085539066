// Recording services: everything is kept in memory so tests and the headless driver can read
// what happened. Nothing reaches the platform except the data folder's path, and the file
// system its owner plugs in: none by default, so that a save with nowhere to go fails and is
// logged (the driver plugs in the real one, file-system tests a fake).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/Services.h"

namespace host {

// Keeps the newest kKept lines: a script that makes the game fail every frame must not grow
// the driver without end. `dropped` counts the older lines let go.
class RecordingLog : public Log {
 public:
  static constexpr std::size_t kKept = 10000;

  void write(std::string_view line) override {
    if (lines.size() >= kKept) {
      // A tenth at a time, so that a long run of failures costs a copy per thousand lines.
      const std::size_t drop = kKept / 10;
      lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(drop));
      dropped += drop;
    }
    lines.emplace_back(line);
  }
  std::vector<std::string> lines;
  std::size_t dropped = 0;
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(double length = 1.0 / 60) : frameLength(length) {}
  double nextFrameLength() override { return frameLength; }
  double frameLength;
};

class RecordingFrameRate : public FrameRate {
 public:
  void setTarget(int fps) override {
    value = fps;
    ++calls;
  }
  int target() const override { return value; }
  int value = -1;
  int calls = 0;
};

class FixedDataFolder : public DataFolder {
 public:
  explicit FixedDataFolder(std::string path) : folder(std::move(path)) {}
  std::string path() const override { return folder; }
  std::string folder;
};

class RecordingUrlOpener : public UrlOpener {
 public:
  void open(std::string_view url) override { opened.emplace_back(url); }
  std::vector<std::string> opened;
};

// Keeps the front-end requests the scene made, in order, and hands each to `answer` if set
// (the driver answers the sound switch as the window does).
class RecordingFrontEnd : public FrontEnd {
 public:
  void request(std::string_view name) override {
    requests.emplace_back(name);
    if (answer) answer(name);
  }
  std::vector<std::string> requests;
  std::function<void(std::string_view)> answer;
};

// Counts every sound and keeps only the most recent ones: a long run of the driver plays
// sounds without end (every tap of the minigame plays one), and a record of each would grow
// with it.
class RecordingAudio : public AudioSink {
 public:
  static constexpr std::size_t kKept = 64;

  void play(std::string_view objectName, std::string_view clip) override {
    ++total;
    if (played.size() == kKept) played.pop_front();
    played.push_back({std::string(objectName), std::string(clip)});
  }
  struct Played {
    std::string object;
    std::string clip;
  };
  std::deque<Played> played;  // the last kKept sounds, oldest first
  long long total = 0;        // every sound played
};

// All of the above, wired into one Services value.
struct RecordingServices {
  RecordingLog log;
  ManualClock clock;
  RecordingFrameRate frameRate;
  FixedDataFolder dataFolder{"."};
  RecordingUrlOpener urls;
  RecordingAudio audio;
  FileSystem* files = nullptr;  // not owned
  RecordingFrontEnd frontEnd;

  Services services() {
    return {&log, &clock, &frameRate, &dataFolder, &urls, &audio, files, &frontEnd};
  }
};

}  // namespace host
