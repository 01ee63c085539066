// bare_sdl: the least a program can do to show what the game shows first: SDL2 and SDL2_ttf
// started, the same window (resizable, high-DPI aware, portrait, fitted to the screen), a
// renderer synced to the display, one line of text, one presented frame, and out. The
// game's start-up time and peak memory are measured against this program's, so it does
// nothing else: no front end library, no host, no scene.
//
//   /usr/bin/time -v build/default/bench/bare_sdl
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl: no display available (SDL: %s)\n", SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", TTF_GetError());
    return 1;
  }
  // The same size rule as the game's window: 540 x 960, shrunk to 90% of the usable screen.
  SDL_Rect usable{0, 0, 540, 960};
  SDL_GetDisplayUsableBounds(0, &usable);
  const float scale = std::min({1.f, 0.9f * usable.w / 540.f, 0.9f * usable.h / 960.f});
  SDL_Window* window = SDL_CreateWindow(
      "JuegoQuiz", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(540 * scale),
      static_cast<int>(960 * scale), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  TTF_Font* font = TTF_OpenFont(JUEGOQUIZ_FONT_DIR "/DejaVuSans.ttf", 32);
  if (!renderer || !font) {
    std::fprintf(stderr, "bare_sdl: %s\n", renderer ? TTF_GetError() : SDL_GetError());
    return 1;
  }
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "¿Jugamos?", SDL_Color{30, 30, 40, 255});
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
  TTF_CloseFont(font);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
