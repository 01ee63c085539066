// The target frame rate the game asks for, kept for the window's loop to read.
#pragma once

#include "host/Services.h"

namespace platform {

class StoredFrameRate : public host::FrameRate {
 public:
  void setTarget(int fps) override { value_ = fps; }
  int target() const override { return value_; }

 private:
  int value_ = 60;
};

}  // namespace platform
