// The game's icon as a draw list, for draw/ to paint: the desktop's launcher icons are drawn
// from it at build time by the software renderer (and traced as an SVG), so that the package
// ships no picture the build did not make.
#pragma once

#include "host/DrawList.h"

namespace icons {

// The canvas the icon is laid out in; any output size letterboxes it exactly, being square.
inline constexpr float kIconCanvas = 512;

// The icon: the game's dark blue, a blue disc and a gold star, the colours of its menu. It is
// the page's home-screen icon (web/tools/make-icons.mjs) drawn by the game's own shapes;
// tests/package compares the two.
host::DrawList iconPicture();

}  // namespace icons
