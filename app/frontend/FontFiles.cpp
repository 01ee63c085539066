// Reading the font files whole; both are checked before the first frame, so a missing font
// stops the program with one line instead of leaving every label blank.
#include "app/frontend/FontFiles.h"

#include <stdexcept>
#include <vector>

#include "app/platform/RegularFile.h"

namespace frontend {

namespace {

draw::Font readFace(const std::string& path) {
  // A font is a few hundred kilobytes; anything much larger is not one.
  constexpr std::size_t kMostBytes = std::size_t{64} << 20;
  std::string bytes;
  std::string error;
  if (!platform::readRegularFile(path, kMostBytes, bytes, error))
    throw std::runtime_error("cannot open font " + path + " (" + error +
                             "); install the Debian package fonts-dejavu-core");
  try {
    return draw::Font(std::vector<unsigned char>(bytes.begin(), bytes.end()), path);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(std::string("cannot open font ") + e.what() +
                             "; install the Debian package fonts-dejavu-core");
  }
}

}  // namespace

draw::Fonts loadFonts(const std::string& fontDir) {
  return {readFace(fontDir + "/DejaVuSans.ttf"), readFace(fontDir + "/DejaVuSans-Bold.ttf")};
}

}  // namespace frontend
