// Where the window opens and how large: a pure decision over the screens' usable areas (the
// desktop less its panels, SDL_GetDisplayUsableBounds), so that it is tested without a display.
//
// With nothing remembered, the window is the largest of the canvas's shape (9:16 for the
// shipped scene) that fits the first screen's usable area with its frame, centred there. A
// remembered box is used when it still shows on some screen: its size is cut to that screen's
// usable area (keeping its shape as the player left it) and no smaller than kSmallestWindow, and
// it is moved wholly onto that screen. A box on no screen any more (a monitor unplugged, a file
// edited by hand) counts as nothing remembered.
#pragma once

#include <optional>
#include <vector>

#include "host/Geometry.h"

namespace frontend {

struct PixelBox {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelBox&) const = default;
};

// The window's frame (title bar, borders) around its client area, as the window manager draws
// it; zero where there is none.
struct FrameSize {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

inline constexpr int kSmallestWindowWidth = 180;
inline constexpr int kSmallestWindowHeight = 320;

// The client area's box (screen coordinates, SDL_SetWindowPosition's). `screens` in SDL's
// display order; none (SDL knows no display) gives the canvas's own size at the origin.
PixelBox openingBox(const std::optional<PixelBox>& remembered, const std::vector<PixelBox>& screens,
                    host::Vec2 canvas, FrameSize frame = {});

}  // namespace frontend
