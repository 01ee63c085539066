// Screenshot: a DrawList rendered by SDL's software renderer into a surface in memory, and
// written as a PNG that replaces its file in one step. Nothing here touches the video subsystem, so
// it works with no display at all (a build machine, the headless driver, a test run over SSH).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frontend/FontFiles.h"
#include "app/frontend/Renderer.h"
#include "host/DrawList.h"

namespace frontend {

// A software-rendered target of a fixed size that keeps its text bitmaps and textures between
// draws.
class Offscreen {
 public:
  // Throws std::runtime_error with a one-line reason (no memory, no fonts).
  Offscreen(int width, int height, std::string fontDir = kFontDir);
  Offscreen(int width, int height, draw::Fonts fonts);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  void draw(const host::DrawList& list);
  // ARGB8888 pixels of the last draw.
  const SDL_Surface& surface() const { return *surface_; }
  Renderer& renderer() { return *renderer_; }
  SDL_Renderer* sdlRenderer() const { return sdl_; }
  const draw::Letterbox& letterbox() const { return renderer_->letterbox(); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

// How the encoded bytes reach the new file: all `size` of them, 0 then, or the errno that
// stopped them. A seam: the tests put in one that fails as a full disk does.
using WriteAll = std::function<int(int fd, const unsigned char* bytes, std::size_t size)>;
int writeAll(int fd, const unsigned char* bytes, std::size_t size);

// `surface` as an 8-bit RGB PNG, in memory. False with a one-line reason in `error`.
bool encodePng(const SDL_Surface& surface, std::vector<unsigned char>& png, std::string& error);

// Puts `bytes` at `path` whole or not at all: they go to a new file beside it, made
// exclusively, which is flushed and then renamed over `path`, so a failure at any step leaves
// whatever was at `path` as it was (and removes the new file). A path that exists and is not
// a regular file (a folder, a device, a FIFO, a symbolic link) is refused untouched. False with
// the reason in `error` ("No space left on device", "is not a regular file (a device)").
bool replaceFile(const std::string& path, const std::vector<unsigned char>& bytes,
                 std::string& error, const WriteAll& write = writeAll);

// Writes `surface` as an 8-bit RGB PNG to `path`, by replaceFile.
bool writePng(const SDL_Surface& surface, const std::string& path, std::string& error,
              const WriteAll& write = writeAll);

// Renders `list` at `scale` times its canvas size and writes it to `path`.
bool saveScreenshot(const host::DrawList& list, const std::string& path, float scale,
                    std::string& error, const WriteAll& write = writeAll);

}  // namespace frontend
