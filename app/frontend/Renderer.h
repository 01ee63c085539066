// Renderer: draws a host::DrawList onto an SDL_Renderer, whatever its output: a window of any
// size and pixel density, or an offscreen surface. draw/ makes the frame (letterbox, shapes,
// text bitmaps, all at the output's own pixel size, so text is rasterised for the screen and
// not scaled up); this only uploads it: each batch becomes SDL_RenderFillRect,
// SDL_RenderGeometryRaw or a copy of a bitmap's texture (a label, or a smoothed part of a
// picture), in order.
#pragma once

#include <SDL.h>

#include <vector>

#include "app/frontend/TextTextures.h"
#include "draw/Painter.h"
#include "host/DrawList.h"

namespace frontend {

using RenderStyle = draw::Style;

class Renderer {
 public:
  Renderer(SDL_Renderer* renderer, draw::Fonts fonts, RenderStyle style = {});

  // Clears the output and draws `list`; the caller presents.
  void draw(const host::DrawList& list);
  // The transform of the last draw: the window maps taps back through it.
  const draw::Letterbox& letterbox() const { return painter_.frame().box; }
  draw::Painter& painter() { return painter_; }
  TextTextures& textures() { return textures_; }

 private:
  void background(const draw::Frame& frame);
  void fillRect(const SDL_FRect& r);
  void setBlend(bool blend);

  SDL_Renderer* renderer_;
  bool software_ = false;
  draw::Painter painter_;
  TextTextures textures_;
  std::vector<SDL_FRect> strips_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
};

}  // namespace frontend
