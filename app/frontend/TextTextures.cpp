// Uploading text bitmaps: coverage becomes the alpha of ARGB8888 pixels of one colour.
#include "app/frontend/TextTextures.h"

#include <functional>

namespace frontend {

std::size_t TextTextures::KeyHash::operator()(const Key& k) const {
  return std::hash<std::uint64_t>{}(k.id * 0x9e3779b97f4a7c15ULL ^ k.rgb);
}

TextTextures::TextTextures(SDL_Renderer* renderer) : TextTextures(renderer, Limits{}) {}

TextTextures::TextTextures(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer), limits_(limits) {}

TextTextures::~TextTextures() {
  for (Entry& e : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextTextures::upload(const draw::AlphaBitmap& bitmap, draw::Rgba8 colour) {
  ++uploads_;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     bitmap.width, bitmap.height);
  if (!t) return nullptr;
  const std::uint32_t rgb = static_cast<std::uint32_t>(colour.r) << 16 |
                            static_cast<std::uint32_t>(colour.g) << 8 | colour.b;
  pixels_.resize(bitmap.alpha.size());
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    pixels_[i] = static_cast<std::uint32_t>(bitmap.alpha[i]) << 24 | rgb;
  SDL_UpdateTexture(t, nullptr, pixels_.data(), bitmap.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextTextures::get(const draw::AlphaBitmap& bitmap, draw::Rgba8 colour) {
  if (bitmap.id == 0 || bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
  const Key key{bitmap.id, static_cast<std::uint32_t>(colour.r) << 16 |
                               static_cast<std::uint32_t>(colour.g) << 8 | colour.b};
  if (auto found = index_.find(key); found != index_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->texture;
  }
  // A texture SDL could not make is remembered as nothing, not retried every frame.
  const std::size_t bytes =
      static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 4;
  entries_.push_front({key, upload(bitmap, colour), bytes});
  bytes_ += bytes;
  index_.emplace(key, entries_.begin());
  byBitmap_.emplace(key.id, entries_.begin());
  evict();
  return entries_.front().texture;
}

void TextTextures::drop(std::list<Entry>::iterator it) {
  auto [from, to] = byBitmap_.equal_range(it->key.id);
  for (auto b = from; b != to; ++b) {
    if (b->second == it) {
      byBitmap_.erase(b);
      break;
    }
  }
  index_.erase(it->key);
  if (it->texture) SDL_DestroyTexture(it->texture);
  bytes_ -= it->bytes;
  entries_.erase(it);
}

void TextTextures::release(std::span<const draw::BitmapId> ids) {
  for (draw::BitmapId id : ids) {
    while (true) {
      auto found = byBitmap_.find(id);
      if (found == byBitmap_.end()) break;
      drop(found->second);
    }
  }
}

void TextTextures::evict() {
  while (entries_.size() > 1 && (entries_.size() > limits_.entries || bytes_ > limits_.bytes))
    drop(std::prev(entries_.end()));
}

}  // namespace frontend
