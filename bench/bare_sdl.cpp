// bare_sdl: the least a program can do to show what the game shows first: SDL2 started, the
// same window (resizable, high-DPI aware, portrait, fitted to the screen), a renderer synced
// to the display, one line of text (the font file read and rasterised by stb_truetype, as
// the game's text is), one presented frame, and out. The game's start-up time and peak
// memory are measured against this program's, so it does nothing else: no front end
// library, no host, no scene.
//
//   /usr/bin/time -v build/default/bench/bare_sdl
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "draw/Canvas.h"

namespace {

// "¿Jugamos?" in ink on clear pixels, 32 pixels per em, pen on whole pixels.
SDL_Surface* renderLine(const std::vector<unsigned char>& face) {
  stbtt_fontinfo font;
  if (!stbtt_InitFont(&font, face.data(), 0)) return nullptr;
  const float scale = stbtt_ScaleForMappingEmToPixels(&font, 32);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
  const int baseline = static_cast<int>(ascent * scale + 0.99f);
  const char32_t text[] = {0xBF, 'J', 'u', 'g', 'a', 'm', 'o', 's', '?'};
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 40, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  std::vector<unsigned char> glyph;
  int pen = 0;
  for (char32_t c : text) {
    int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const int g = stbtt_FindGlyphIndex(&font, static_cast<int>(c));
    stbtt_GetGlyphHMetrics(&font, g, &advance, &bearing);
    stbtt_GetGlyphBitmapBox(&font, g, scale, scale, &x0, &y0, &x1, &y1);
    glyph.assign(static_cast<std::size_t>((x1 - x0) * (y1 - y0)), 0);
    stbtt_MakeGlyphBitmap(&font, glyph.data(), x1 - x0, y1 - y0, x1 - x0, scale, scale, g);
    for (int y = 0; y < y1 - y0; ++y)
      for (int x = 0; x < x1 - x0; ++x) {
        const int px = pen + x0 + x, py = baseline + y0 + y;
        if (px < 0 || py < 0 || px >= s->w || py >= s->h) continue;
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + py * s->pitch);
        row[px] = static_cast<std::uint32_t>(glyph[static_cast<std::size_t>(y * (x1 - x0) + x)])
                      << 24 |
                  0x1E1E28;
      }
    pen += static_cast<int>(advance * scale + 0.5f);
  }
  return s;
}

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: no display available (SDL: %s)\n", SDL_GetError());
    return 1;
  }
  // The same size rule as the game's window: the canvas, shrunk to 90% of the usable screen.
  constexpr host::Vec2 canvas = draw::kDefaultCanvas;
  SDL_Rect usable{0, 0, static_cast<int>(canvas.x), static_cast<int>(canvas.y)};
  SDL_GetDisplayUsableBounds(0, &usable);
  const float scale = std::min({1.f, 0.9f * usable.w / canvas.x, 0.9f * usable.h / canvas.y});
  SDL_Window* window =
      SDL_CreateWindow("JuegoQuiz", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       static_cast<int>(canvas.x * scale), static_cast<int>(canvas.y * scale),
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  std::ifstream file(JUEGOQUIZ_FONT_DIR "/DejaVuSans.ttf", std::ios::binary);
  const std::vector<unsigned char> face{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  SDL_Surface* text = face.empty() ? nullptr : renderLine(face);
  if (!renderer || !text) {
    std::fprintf(stderr, "bare_sdl: %s\n", renderer ? "cannot read the font" : SDL_GetError());
    return 1;
  }
  SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
  SDL_SetRenderDrawColor(renderer, 246, 243, 236, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect where{20, 20, text->w, text->h};
  SDL_RenderCopy(renderer, texture, nullptr, &where);
  SDL_RenderPresent(renderer);
  // bench/startup.sh reads when the first frame was presented, before any teardown.
  if (std::getenv("JUEGOQUIZ_FIRST_FRAME_CLOCK")) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "first-frame %lld%09ld\n", static_cast<long long>(now.tv_sec),
                 now.tv_nsec);
  }

  SDL_DestroyTexture(texture);
  SDL_FreeSurface(text);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
