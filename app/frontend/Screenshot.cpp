// Offscreen software rendering and PNG output (libpng's simplified API: no setjmp).
#include "app/frontend/Screenshot.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace frontend {

Offscreen::Offscreen(int width, int height, std::string fontDir) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot make an image: ") + SDL_GetError());
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  }
  try {
    text_ = std::make_unique<TextCache>(sdl_, std::move(fontDir));
  } catch (...) {
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
    throw;
  }
  renderer_ = std::make_unique<Renderer>(sdl_, *text_);
}

Offscreen::~Offscreen() {
  renderer_.reset();
  text_.reset();  // its textures belong to the renderer: they go first
  SDL_DestroyRenderer(sdl_);
  SDL_FreeSurface(surface_);
}

void Offscreen::draw(const host::DrawList& list) {
  renderer_->draw(list);
  SDL_RenderPresent(sdl_);  // the software renderer runs its queued commands here
}

bool writePng(const SDL_Surface& surface, const std::string& path, std::string& error) {
  SDL_Surface* rgb =
      SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGB24, 0);
  if (!rgb) {
    error = std::string("cannot convert the image: ") + SDL_GetError();
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rgb->w);
  image.height = static_cast<png_uint_32>(rgb->h);
  image.format = PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, rgb->pixels, rgb->pitch, nullptr);
  SDL_FreeSurface(rgb);
  if (!ok) {
    error = "cannot write " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

bool saveScreenshot(const host::DrawList& list, const std::string& path, float scale,
                    std::string& error) {
  const host::Vec2 canvas =
      list.canvas.x > 0 && list.canvas.y > 0 ? list.canvas : host::Vec2{540, 960};
  const int w = std::max(1, static_cast<int>(std::lround(canvas.x * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(canvas.y * scale)));
  try {
    Offscreen target(w, h);
    target.draw(list);
    return writePng(target.surface(), path, error);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace frontend
