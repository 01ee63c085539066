// The two ways the save file can fail, both host::Failure so that the host logs them and the
// frame goes on. They are told apart because they call for different answers: a file that
// cannot be read may hold real progress (saves are held back), a file that reads but does not
// decode holds nothing the game can use (the next save replaces it).
#pragma once

#include "host/Failure.h"

namespace juegoquiz {

// A file-system step failed: the message names the step, the path and the system's reason.
class ErrorArchivo : public host::Failure {
 public:
  using host::Failure::Failure;
};

// The bytes are not a save record: the message gives the offset and what was wrong there.
class ErrorDecodificacion : public host::Failure {
 public:
  using host::Failure::Failure;
};

}  // namespace juegoquiz
