// Offscreen software rendering and PNG output (libpng's simplified API: no setjmp). The PNG is
// made in memory and written by us: libpng's own file writer removes its file when a write
// fails, which on a full disk loses the older picture at that path, or a device node.
#include "app/frontend/Screenshot.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "draw/Canvas.h"

namespace frontend {

Offscreen::Offscreen(int width, int height, std::string fontDir)
    : Offscreen(width, height, loadFonts(fontDir)) {}

Offscreen::Offscreen(int width, int height, draw::Fonts fonts) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot make an image: ") + SDL_GetError());
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    SDL_FreeSurface(surface_);
    throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
  }
  renderer_ = std::make_unique<Renderer>(sdl_, std::move(fonts));
}

Offscreen::~Offscreen() {
  renderer_.reset();  // its textures belong to the SDL renderer: they go first
  SDL_DestroyRenderer(sdl_);
  SDL_FreeSurface(surface_);
}

void Offscreen::draw(const host::DrawList& list) {
  renderer_->draw(list);
  SDL_RenderPresent(sdl_);  // the software renderer runs its queued commands here
}

int writeAll(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return ENOSPC;  // no progress and no reason: as good as a full device
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return 0;
}

bool encodePng(const SDL_Surface& surface, std::vector<unsigned char>& png, std::string& error) {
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
  // The first call only measures; libpng writes nothing to any file, so no failure of its own
  // can remove one.
  png_alloc_size_t size = 0;
  int ok = png_image_write_to_memory(&image, nullptr, &size, 0, rgb->pixels, rgb->pitch, nullptr);
  if (ok) {
    png.resize(size);
    ok = png_image_write_to_memory(&image, png.data(), &size, 0, rgb->pixels, rgb->pitch, nullptr);
    png.resize(size);
  }
  SDL_FreeSurface(rgb);
  if (!ok) {
    error = std::string("cannot encode the image: ") + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

namespace {

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

// A name of its own in the target's folder, so the rename stays within one file system. The
// pid and a counter make it unique; O_EXCL makes sure it is new.
int createBeside(const std::string& path, std::string& temp) {
  static unsigned counter = 0;
  const std::string stem = folderOf(path) + "/.juegoquiz-shot-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = stem + std::to_string(counter++) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool replaceFile(const std::string& path, const std::vector<unsigned char>& bytes,
                 std::string& error, const WriteAll& write) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      error = std::string("is not a regular file (") + kindOf(info.st_mode) + ")";
      return false;
    }
  } else if (errno != ENOENT) {
    error = std::strerror(errno);
    return false;
  }
  std::string temp;
  const int fd = createBeside(path, temp);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  int failure = write(fd, bytes.data(), bytes.size());
  if (!failure && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && !failure) failure = errno;
  if (!failure && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
  if (failure) {
    ::unlink(temp.c_str());
    error = std::strerror(failure);
    return false;
  }
  return true;
}

bool writePng(const SDL_Surface& surface, const std::string& path, std::string& error,
              const WriteAll& write) {
  std::vector<unsigned char> png;
  return encodePng(surface, png, error) && replaceFile(path, png, error, write);
}

bool saveScreenshot(const host::DrawList& list, const std::string& path, float scale,
                    std::string& error, const WriteAll& write) {
  const host::Vec2 canvas = draw::canvasOrDefault(list.canvas);
  const int w = std::max(1, static_cast<int>(std::lround(canvas.x * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(canvas.y * scale)));
  try {
    Offscreen target(w, h);
    target.draw(list);
    return writePng(target.surface(), path, error, write);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace frontend
