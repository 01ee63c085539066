// The ways the save file can fail, all host::Failure so that the host logs them and the frame
// goes on. They are told apart because they call for different answers: a file that cannot be
// read may hold real progress (saves are held back), a file that reads but does not decode
// holds nothing the game can use (it is kept aside and the next save replaces it), and a
// record that would not read back is never written.
#pragma once

#include <string>
#include <string_view>

#include "host/Failure.h"
#include "host/Services.h"
#include "host/files/Paths.h"

namespace juegoquiz {

// A file-system step failed: the message names the step, the path and the system's reason.
// The file system is a host service, so its failures are the host's type; the game's own file
// checks throw the same one.
using ErrorArchivo = host::FileError;

// The bytes are not a save record: the message gives the offset and what was wrong there.
class ErrorDecodificacion : public host::Failure {
 public:
  using host::Failure::Failure;
};

// The record cannot become a file the game would load back (too large, a code that is not
// UTF-8): the message names the member or the size.
class ErrorCodificacion : public host::Failure {
 public:
  using host::Failure::Failure;
};

// A JSON text is not a save record (the save tool's input): the message names the member or
// the key at fault, or where the text stops being JSON.
class ErrorJson : public host::Failure {
 public:
  using host::Failure::Failure;
};

// A path as the file system's messages show it (host/files/Paths.h): escaped, and cut only
// past any real data folder's path.
inline std::string citarRuta(std::string_view ruta) {
  return host::quotedPath(ruta);
}

}  // namespace juegoquiz
