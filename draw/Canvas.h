// The portrait logical canvas, 540 x 960, that every rectangle of the shipped scene is
// measured in. A scene carries its own canvas; this is the one place the default is written:
// the scene generator lays the game out in it, and a front end assumes it until a frame says
// otherwise (a window before its first frame, a draw list that names no canvas). The host's
// scene loader keeps its own copy for a scene that names none (host/SceneDoc.h).
#pragma once

#include "host/Geometry.h"

namespace draw {

inline constexpr host::Vec2 kDefaultCanvas{540, 960};

// A draw list's canvas, or the default when it names none (a list built by hand).
inline host::Vec2 canvasOrDefault(host::Vec2 canvas) {
  return canvas.x > 0 && canvas.y > 0 ? canvas : kDefaultCanvas;
}

}  // namespace draw
