// The one exception type that game code throws at an edge (a file that cannot be written,
// a stream that does not decode). Only the host catches it, around each call into a component.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bad scene data: thrown by the loader before the first frame, never inside the frame loop.
class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace host
