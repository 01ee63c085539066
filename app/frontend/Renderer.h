// Renderer: draws a host::DrawList onto an SDL_Renderer, whatever its output: a window of any
// size and pixel density, or an offscreen surface. The canvas is letterboxed into the output
// (uniform scale, centred, dark bars) and everything is drawn at the output's own pixel size,
// so text is rasterised for the screen, not scaled up from the canvas.
//
// Shapes go to the GPU (or the software rasteriser) in batches; a batch ends at each text
// run, to keep the drawing order of the list, and where blending turns on or off: opaque
// batches are drawn without blending, which the software renderer does much faster.
#pragma once

#include <SDL.h>

#include <vector>

#include "app/frontend/Letterbox.h"
#include "app/frontend/Mesh.h"
#include "app/frontend/TextCache.h"
#include "host/DrawList.h"

namespace frontend {

struct RenderStyle {
  SDL_Color canvas{246, 243, 236, 255};  // behind every item, inside the canvas
  SDL_Color bars{16, 17, 24, 255};       // the letterbox bars
  SDL_Color focus{255, 184, 0, 255};     // keyboard focus ring
  SDL_Color focusEdge{30, 30, 40, 255};  // its outline, so it shows on light and dark alike
};

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, TextCache& text, RenderStyle style = {});

  // Clears the output and draws `list`; the caller presents.
  void draw(const host::DrawList& list);
  // The transform of the last draw: the window maps taps back through it.
  const Letterbox& letterbox() const { return box_; }

 private:
  void drawText(const host::DrawItem& item);
  void fillRect(const SDL_FRect& r);
  void queue(const Mesh& item);
  void flush();

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::vector<SDL_FRect> strips_;
  TextCache& text_;
  RenderStyle style_;
  Letterbox box_;
  Mesh batch_;
  Mesh item_;
};

}  // namespace frontend
