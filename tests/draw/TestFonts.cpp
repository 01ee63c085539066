/*
 * Reads font files from the directory JUEGOQUIZ_FONT_DIR and builds faces from their bytes; the
 * shared faces are built on first use and kept for the process, while gameFonts reads both files
 * again on each call.
 */
#include "tests/draw/TestFonts.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace draw_tests {

std::vector<unsigned char> fontBytes(const std::string& file) {
  const std::string path = std::string(JUEGOQUIZ_FONT_DIR) + "/" + file;
  std::ifstream in(path, std::ios::binary);
  // Stops here with the path, instead of passing on empty bytes.
  if (!in) throw std::runtime_error("cannot read " + path + " (fonts-dejavu-core)");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

draw::Fonts gameFonts() {
  return {draw::Font(fontBytes("DejaVuSans.ttf"), "DejaVuSans.ttf"),
          draw::Font(fontBytes("DejaVuSans-Bold.ttf"), "DejaVuSans-Bold.ttf")};
}

const draw::Font& regular() {
  static const draw::Font font(fontBytes("DejaVuSans.ttf"), "DejaVuSans.ttf");
  return font;
}

const draw::Font& bold() {
  static const draw::Font font(fontBytes("DejaVuSans-Bold.ttf"), "DejaVuSans-Bold.ttf");
  return font;
}

}  // namespace draw_tests
