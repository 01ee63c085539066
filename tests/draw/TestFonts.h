// The game's two faces, read once per test binary from the installed font files.
#pragma once

#include <string>
#include <vector>

#include "draw/TextBitmaps.h"

namespace draw_tests {

std::vector<unsigned char> fontBytes(const std::string& file);
// Fresh copies of DejaVu Sans and DejaVu Sans Bold.
draw::Fonts gameFonts();
// The faces, shared by tests that only measure.
const draw::Font& regular();
const draw::Font& bold();

}  // namespace draw_tests
