// TextTextures: draw/'s alpha bitmaps (text runs, and the pictures' smoothed parts) uploaded
// as SDL textures, one per bitmap and colour, so an unchanged label costs one lookup a frame. The
// colour is baked into the texture's pixels rather than applied as a colour modulation: SDL's
// software renderer copies an unmodulated texture on its fast path. Alpha stays a modulation, so a
// label fading out reuses one texture. Textures go when draw/ releases their bitmap, or beyond the
// limits, least recently used first (draw/BoundedCache.h).
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "draw/BoundedCache.h"
#include "draw/Colour.h"
#include "draw/TextBitmaps.h"

namespace frontend {

class TextTextures {
 public:
  struct Limits {
    std::size_t entries = 1024;
    std::size_t bytes = std::size_t{48} << 20;
  };

  explicit TextTextures(SDL_Renderer* renderer);
  TextTextures(SDL_Renderer* renderer, Limits limits);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  // The texture of `bitmap` in `colour` (its alpha ignored), uploaded on first use; nullptr
  // when SDL cannot make it. Valid until the next call.
  SDL_Texture* get(const draw::AlphaBitmap& bitmap, draw::Rgba8 colour);
  // Drops the textures of bitmaps that draw/ no longer has.
  void release(std::span<const draw::BitmapId> ids);

  std::size_t size() const { return textures_.size(); }
  std::size_t bytes() const { return textures_.bytes(); }
  std::uint64_t uploads() const { return uploads_; }

 private:
  struct Key {
    draw::BitmapId id;
    std::uint32_t rgb;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct TextureDestroyer {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  // Null when SDL could not make it: remembered as nothing, not retried every frame.
  using Texture = std::unique_ptr<SDL_Texture, TextureDestroyer>;

  Texture upload(const draw::AlphaBitmap& bitmap, draw::Rgba8 colour);

  SDL_Renderer* renderer_;
  draw::BoundedCache<Key, Texture, KeyHash> textures_;
  // The colours each bitmap has textures in, for release().
  std::unordered_multimap<draw::BitmapId, std::uint32_t> colours_;
  std::vector<std::uint32_t> pixels_;
  std::uint64_t uploads_ = 0;
};

}  // namespace frontend
