// The game's two faces read from the fonts folder (Debian's fonts-dejavu-core) and handed to
// draw/, which opens no files itself.
#pragma once

#include <string>

#include "draw/TextBitmaps.h"

namespace frontend {

inline constexpr const char* kFontDir = JUEGOQUIZ_FONT_DIR;

// DejaVuSans.ttf and DejaVuSans-Bold.ttf from `fontDir`. Throws std::runtime_error with a
// one-line reason naming the file and the package to install.
draw::Fonts loadFonts(const std::string& fontDir = kFontDir);

}  // namespace frontend
