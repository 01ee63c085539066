// Uploading text bitmaps: coverage becomes the alpha of ARGB8888 pixels of one colour.
#include "app/frontend/TextTextures.h"

#include <functional>

namespace frontend {

std::size_t TextTextures::KeyHash::operator()(const Key& k) const {
  return std::hash<std::uint64_t>{}(k.id * 0x9e3779b97f4a7c15ULL ^ k.rgb);
}

TextTextures::TextTextures(SDL_Renderer* renderer) : TextTextures(renderer, Limits{}) {}

TextTextures::TextTextures(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer),
      textures_({limits.entries, limits.bytes}, [this](const Key& key, Texture&) {
        auto [from, to] = colours_.equal_range(key.id);
        for (auto at = from; at != to; ++at) {
          if (at->second == key.rgb) {
            colours_.erase(at);
            break;
          }
        }
      }) {}

TextTextures::~TextTextures() = default;

TextTextures::Texture TextTextures::upload(const draw::AlphaBitmap& bitmap, draw::Rgba8 colour) {
  ++uploads_;
  Texture t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                              bitmap.width, bitmap.height));
  if (!t) return t;
  const std::uint32_t rgb = static_cast<std::uint32_t>(colour.r) << 16 |
                            static_cast<std::uint32_t>(colour.g) << 8 | colour.b;
  pixels_.resize(bitmap.alpha.size());
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    pixels_[i] = static_cast<std::uint32_t>(bitmap.alpha[i]) << 24 | rgb;
  SDL_UpdateTexture(t.get(), nullptr, pixels_.data(), bitmap.width * 4);
  SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextTextures::get(const draw::AlphaBitmap& bitmap, draw::Rgba8 colour) {
  if (bitmap.id == 0 || bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
  const Key key{bitmap.id, static_cast<std::uint32_t>(colour.r) << 16 |
                               static_cast<std::uint32_t>(colour.g) << 8 | colour.b};
  if (const Texture* found = textures_.find(key)) return found->get();
  const std::size_t bytes =
      static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 4;
  Texture made = upload(bitmap, colour);
  colours_.emplace(key.id, key.rgb);
  return textures_.insert(key, std::move(made), bytes).get();
}

void TextTextures::release(std::span<const draw::BitmapId> ids) {
  for (draw::BitmapId id : ids) {
    // Each erase takes its colour out of colours_ (the eviction callback).
    while (true) {
      const auto found = colours_.find(id);
      if (found == colours_.end()) break;
      if (!textures_.erase(Key{id, found->second})) colours_.erase(found);
    }
  }
}

}  // namespace frontend
