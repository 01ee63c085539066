// Screenshot: a DrawList rendered by SDL's software renderer into a surface in memory, and
// written as a PNG. Nothing here touches the video subsystem, so it works with no display at
// all (a build machine, the headless driver, a test run over SSH); only SDL_ttf is started.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "app/frontend/Renderer.h"
#include "app/frontend/TextCache.h"
#include "host/DrawList.h"

namespace frontend {

// A software-rendered target of a fixed size that keeps its text cache between draws.
class Offscreen {
 public:
  // Throws std::runtime_error with a one-line reason (no memory, no fonts).
  Offscreen(int width, int height, std::string fontDir = kFontDir);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  void draw(const host::DrawList& list);
  // ARGB8888 pixels of the last draw.
  const SDL_Surface& surface() const { return *surface_; }
  TextCache& text() { return *text_; }
  const Letterbox& letterbox() const { return renderer_->letterbox(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<TextCache> text_;
  std::unique_ptr<Renderer> renderer_;
};

// Writes `surface` as an 8-bit RGB PNG. False with a one-line reason in `error`.
bool writePng(const SDL_Surface& surface, const std::string& path, std::string& error);

// Renders `list` at `scale` times its canvas size and writes it to `path`.
bool saveScreenshot(const host::DrawList& list, const std::string& path, float scale,
                    std::string& error);

}  // namespace frontend
