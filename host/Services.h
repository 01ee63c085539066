// The host's services: the only way host and game reach the platform. Each has a real
// implementation (host/RealServices.h) and a recording one for tests and the headless driver
// (host/RecordingServices.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/Elements.h"

namespace host {

class Log {
 public:
  virtual ~Log() = default;
  virtual void write(std::string_view line) = 0;
};

// How long the next frame lasts, in seconds of game time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nextFrameLength() = 0;
};

class FrameRate {
 public:
  virtual ~FrameRate() = default;
  virtual void setTarget(int framesPerSecond) = 0;
  virtual int target() const = 0;
};

class DataFolder {
 public:
  virtual ~DataFolder() = default;
  // The app's persistent data folder, without a trailing separator.
  virtual std::string path() const = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(std::string_view url) = 0;
};

// The set a host runs with. The host does not own them.
struct Services {
  Log* log = nullptr;
  Clock* clock = nullptr;
  FrameRate* frameRate = nullptr;
  DataFolder* dataFolder = nullptr;
  UrlOpener* urls = nullptr;
  AudioSink* audio = nullptr;
};

}  // namespace host
