// juegoquiz-icons: draws the launcher icons at build time with the game's own drawing, in the
// layout of the hicolor icon theme, ready to install:
//   juegoquiz-icons OUT_DIR SIZE...
// writes OUT_DIR/SIZExSIZE/apps/juegoquiz.png for each SIZE (16 to 2048 pixels), painted by
// draw/ through SDL's software renderer as the game's screenshots are, and
// OUT_DIR/scalable/apps/juegoquiz.svg, the same picture traced from draw/'s meshes.
// Exit codes (app/common/ExitCodes.h): 0 done, 1 a file that cannot be written, 2 usage.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/common/ExitCodes.h"
#include "app/frontend/Screenshot.h"
#include "app/icons/IconPicture.h"
#include "app/icons/SvgTrace.h"

namespace {

// Curves cut fine enough for a launcher that draws the scalable icon at up to twice this.
constexpr int kSvgSide = 1024;

bool parseSize(const std::string& text, int& size) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  size = std::stoi(text);
  return size >= 16 && size <= 2048;
}

std::filesystem::path appsFolder(const std::string& out, const std::string& theme) {
  std::filesystem::path folder = std::filesystem::path(out) / theme / "apps";
  std::filesystem::create_directories(folder);
  return folder;
}

void writePng(const host::DrawList& picture, const std::string& out, int size) {
  frontend::Offscreen target(size, size);
  target.draw(picture);
  const std::string name = std::to_string(size);
  const std::string path = appsFolder(out, name + "x" + name) / "juegoquiz.png";
  std::string error;
  if (!frontend::writePng(target.surface(), path, error))
    throw std::runtime_error(path + ": " + error);
}

void writeSvg(const host::DrawList& picture, const std::string& out) {
  const std::string svg = icons::traceSvg(picture, kSvgSide);
  const std::string path = appsFolder(out, "scalable") / "juegoquiz.svg";
  std::string error;
  if (!frontend::replaceFile(path, std::vector<unsigned char>(svg.begin(), svg.end()), error))
    throw std::runtime_error(path + ": " + error);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  bool usable = argc >= 3;
  for (int k = 2; usable && k < argc; ++k) {
    int size = 0;
    usable = parseSize(argv[k], size);
    sizes.push_back(size);
  }
  if (!usable) {
    std::fprintf(stderr, "usage: juegoquiz-icons OUT_DIR SIZE...   (16 to 2048 pixels)\n");
    return app::kExitUsage;
  }
  const std::string out = argv[1];
  try {
    const host::DrawList picture = icons::iconPicture();
    for (int size : sizes) writePng(picture, out, size);
    writeSvg(picture, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "juegoquiz-icons: %s\n", e.what());
    return app::kExitFailed;
  }
  return app::kExitOk;
}
